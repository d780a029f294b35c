<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Drommel</name>
    <message>
        <source>Дроммели: дуэль двух пушек<byte value="xd"/>
Программирование: команда Дроммели<byte value="xd"/>
Идея: Дроммели и друзья<byte value="xd"/>
Графика и звук: генераторы команды Дроммели<byte value="xd"/>
<byte value="xd"/>
Файл справки - DROMMEL.HLP<byte value="xd"/>
</source>
        <translation>Drommel: a duel of two cannons<byte value="xd"/>
Programming: the Drommel team<byte value="xd"/>
Idea: Drommel and friends<byte value="xd"/>
Graphics and sound: the Drommel team&apos;s generators<byte value="xd"/>
<byte value="xd"/>
Help file - DROMMEL_EN.HLP<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Дроммели: Help</source>
        <translation>Drommel: About</translation>
    </message>
    <message>
        <source>Подождите, идет загрузка...</source>
        <translation>Please wait, loading...</translation>
    </message>
    <message>
        <source>Остаётся прежняя пушка.</source>
        <translation>The cannon shown before stays.</translation>
    </message>
    <message>
        <source>Своя пушка:</source>
        <translation>Your cannon:</translation>
    </message>
    <message>
        <source>Ламер</source>
        <translation>Newbie</translation>
    </message>
    <message>
        <source>Юзер</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Профи</source>
        <translation>Pro</translation>
    </message>
    <message>
        <source>Дроммели: Выбор уровня AI</source>
        <translation>Drommel: AI level</translation>
    </message>
    <message>
        <source>Дроммели</source>
        <translation>Drommel</translation>
    </message>
    <message>
        <source>У вас установлен крупный шрифт!<byte value="xd"/>
Для работы игры установите обычный шрифт.</source>
        <translation>Your display uses large fonts!<byte value="xd"/>
Set normal-size fonts to play the game.</translation>
    </message>
    <message>
        <source>Ваше разрешение экрана - %1x%2<byte value="xd"/>
Для работы игры у вас должно<byte value="xd"/>
быть разрешение не ниже 800x600</source>
        <translation>Your screen resolution is %1x%2<byte value="xd"/>
The game needs a resolution<byte value="xd"/>
of at least 800x600</translation>
    </message>
    <message>
        <source>Дроммели: SinglePlayer</source>
        <translation>Drommel: SinglePlayer</translation>
    </message>
    <message>
        <source>Дроммели: DoublePlayer</source>
        <translation>Drommel: DoublePlayer</translation>
    </message>
    <message>
        <source>Дроммели: Бой</source>
        <translation>Drommel: Battle</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Ага! Читер!</source>
        <translation>Aha! A cheater!</translation>
    </message>
    <message>
        <source>Читы</source>
        <translation>Cheats</translation>
    </message>
    <message>
        <source>Ой! Я сюда случайно попал...</source>
        <translation>Oops! I got here by accident...</translation>
    </message>
    <message>
        <source> — Пауза</source>
        <translation> — Paused</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>нет права читать файл</source>
        <translation>no permission to read the file</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>файл больше %1 МБ</source>
        <translation>file larger than %1 MB</translation>
    </message>
    <message>
        <source>файл не читается (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>левая картинка не читается: это не картинка известного формата или она больше %1 × %2 точек</source>
        <translation>the left picture cannot be read: it is not a picture of a known format, or it is larger than %1 × %2 pixels</translation>
    </message>
    <message>
        <source>правая картинка не читается: это не картинка известного формата или она больше %1 × %2 точек</source>
        <translation>the right picture cannot be read: it is not a picture of a known format, or it is larger than %1 × %2 pixels</translation>
    </message>
    <message>
        <source>файл обрывается на поле «%1»</source>
        <translation>the file ends in the field “%1”</translation>
    </message>
    <message>
        <source>поле «%1» отрицательно (%2)</source>
        <translation>the field “%1” is negative (%2)</translation>
    </message>
    <message>
        <source>поле «%1» (%2 байт) выходит за конец файла, там осталось %3 байт</source>
        <translation>the field “%1” (%2 bytes) runs past the end of the file, which has %3 bytes left</translation>
    </message>
    <message>
        <source>длина имени пушки</source>
        <translation>cannon name length</translation>
    </message>
    <message>
        <source>длина второго имени</source>
        <translation>second name length</translation>
    </message>
    <message>
        <source>размер левой картинки</source>
        <translation>left picture size</translation>
    </message>
    <message>
        <source>размер правой картинки</source>
        <translation>right picture size</translation>
    </message>
    <message>
        <source>%1 длиннее %2 байт (%3)</source>
        <translation>%1 longer than %2 bytes (%3)</translation>
    </message>
    <message>
        <source>имя пушки</source>
        <translation>cannon name</translation>
    </message>
    <message>
        <source>второе имя</source>
        <translation>second name</translation>
    </message>
    <message>
        <source>%1 «%2» содержит знаки, которых нет в кодировке Windows-1251 (подходят русские и латинские буквы, цифры и знаки препинания)</source>
        <translation>%1 “%2” has characters that Windows-1251 lacks (Russian and Latin letters, digits and punctuation will do)</translation>
    </message>
    <message>
        <source>%1 длиннее %2 знаков (%3)</source>
        <translation>%1 longer than %2 characters (%3)</translation>
    </message>
    <message>
        <source>Ошибка в файле пушки «%1»: %2.</source>
        <translation>Error in the cannon file “%1”: %2.</translation>
    </message>
    <message>
        <source>Имя пушки</source>
        <translation>Cannon name</translation>
    </message>
    <message>
        <source>Второе имя</source>
        <translation>Second name</translation>
    </message>
    <message>
        <source>файл пушки вышел бы больше %1 МБ: картинки слишком велики</source>
        <translation>the cannon file would be larger than %1 MB: the pictures are too large</translation>
    </message>
    <message>
        <source>Выбор пушки</source>
        <translation>Choose a cannon</translation>
    </message>
    <message>
        <source>Подождите, идет загрузка... (%1/%2)</source>
        <translation>Please wait, loading... (%1/%2)</translation>
    </message>
    <message>
        <source>Критическая ошибка 13:<byte value="xd"/>нет файлов KAV!</source>
        <translation>Critical error 13:<byte value="xd"/>no KAV files!</translation>
    </message>
    <message>
        <source>Нажмите клавишу...</source>
        <translation>Press a key...</translation>
    </message>
    <message>
        <source>Настройки не сохранены.<byte value="xd"/>
Не удалось записать </source>
        <translation>The settings were not saved.<byte value="xd"/>
Could not write </translation>
    </message>
    <message>
        <source>Звезды</source>
        <translation>Stars</translation>
    </message>
    <message>
        <source>Бонусы</source>
        <translation>Bonuses</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Задержка появления бонусов:</source>
        <translation>Bonus delay:</translation>
    </message>
    <message>
        <source>II игрок Вверх</source>
        <translation>Player 2 Up</translation>
    </message>
    <message>
        <source>II игрок Огонь</source>
        <translation>Player 2 Fire</translation>
    </message>
    <message>
        <source>II игрок Вниз</source>
        <translation>Player 2 Down</translation>
    </message>
    <message>
        <source>I игрок Огонь</source>
        <translation>Player 1 Fire</translation>
    </message>
    <message>
        <source>I игрок Вниз</source>
        <translation>Player 1 Down</translation>
    </message>
    <message>
        <source>I игрок Вверх</source>
        <translation>Player 1 Up</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Кнопки</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Дроммели: Options</source>
        <translation>Drommel: Options</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Справка не найдена&lt;/h2&gt;&lt;p&gt;Файл %1 отсутствует.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Help not found&lt;/h2&gt;&lt;p&gt;The file %1 is missing.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Справка не открыта&lt;/h2&gt;&lt;p&gt;Файл %1 нельзя прочитать.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Help not opened&lt;/h2&gt;&lt;p&gt;The file %1 cannot be read.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;color:#c00000&quot;&gt;Справка слишком длинная: показаны только её первые %1 КБ, остальное опущено.&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;color:#c00000&quot;&gt;The help is too long: only its first %1 KB are shown, the rest is left out.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Дроммели: справка</source>
        <translation>Drommel: help</translation>
    </message>
    <message>
        <source>Drommel (Дроммели): a duel of two cannons on one screen, for two players at one keyboard or one player against the computer.</source>
        <translation>Drommel: a duel of two cannons on one screen, for two players at one keyboard or one player against the computer.</translation>
    </message>
    <message>
        <source>drommel-kav — пушки для игры «Дроммели»

  drommel-kav make ФАЙЛ.kav --name ИМЯ --second ВТОРОЕ_ИМЯ --left ЛЕВАЯ.png [--right ПРАВАЯ.png]
                   [--user] [--force]
      Пишет файл пушки. ЛЕВАЯ — пушка у левого края экрана (смотрит вправо), ПРАВАЯ — у правого
      (смотрит влево); без --right правой станет зеркальное отражение левой. Картинки — в любом
      формате, который читает Qt (PNG, BMP, ICO, GIF, JPEG, XPM ...); в файл они попадают
      значками ICO 32 × 32, картинка другого размера уменьшается или увеличивается.
      Имена — русскими или латинскими буквами (кодировка Windows-1251).
      --user   записать в папку пушек игрока $XDG_DATA_HOME/drommel/Images
               (без XDG_DATA_HOME — ~/.local/share/drommel/Images); игра покажет эти пушки
               после своих.
      --force  заменить уже существующий файл.

  drommel-kav check ФАЙЛ.kav
      Читает файл так же, как игра, и печатает оба имени, размеры обеих картинок и что в файле
      не так. Код выхода 0 — файл в порядке, 1 — нет.

  drommel-kav --help
      Эта справка.

  drommel-kav --version
      Версия программы.
</source>
        <translation>drommel-kav — cannons for the game Drommel

  drommel-kav make FILE.kav --name NAME --second SECOND_NAME --left LEFT.png [--right RIGHT.png]
                   [--user] [--force]
      Writes a cannon file. LEFT is the cannon at the left edge of the screen (facing right),
      RIGHT the one at the right edge (facing left); without --right the right one is the left
      one mirrored. Pictures may be in any format Qt reads (PNG, BMP, ICO, GIF, JPEG, XPM ...);
      they go into the file as ICO icons of 32 × 32, a picture of another size is scaled.
      Names in Russian or Latin letters (Windows-1251 encoding).
      --user   write into the player&apos;s cannon folder $XDG_DATA_HOME/drommel/Images
               (without XDG_DATA_HOME, ~/.local/share/drommel/Images); the game lists these
               cannons after its own.
      --force  replace a file that exists already.

  drommel-kav check FILE.kav
      Reads the file as the game does, and prints both names, the sizes of both pictures and
      what is wrong in the file. Exit status 0: the file is fine, 1: it is not.

  drommel-kav --help
      This help.

  drommel-kav --version
      The program&apos;s version.
</translation>
    </message>
    <message>
        <source>Справка: drommel-kav --help</source>
        <translation>Help: drommel-kav --help</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>no access</translation>
    </message>
    <message>
        <source>это не обычный файл (канал, устройство или сокет)</source>
        <translation>not a regular file (a pipe, a device or a socket)</translation>
    </message>
    <message>
        <source>картинка «%1» не читается: %2</source>
        <translation>the picture “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>не хватает места на диске</source>
        <translation>not enough space on the disk</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>файл пушки вышел больше, чем игра читает</source>
        <translation>the cannon file came out larger than the game reads</translation>
    </message>
    <message>
        <source>для make нужен %1</source>
        <translation>make needs %1</translation>
    </message>
    <message>
        <source>левая</source>
        <translation>left</translation>
    </message>
    <message>
        <source>правая</source>
        <translation>right</translation>
    </message>
    <message>
        <source>%1 картинка %2 × %3 приведена к 32 × 32
</source>
        <translation>%1 picture %2 × %3 scaled to 32 × 32
</translation>
    </message>
    <message>
        <source>Qt не записывает значки ICO (нет модуля qico)</source>
        <translation>Qt does not write ICO icons (the qico plugin is missing)</translation>
    </message>
    <message>
        <source>не удаётся создать папку %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>файл %1 уже есть; --force заменит его</source>
        <translation>the file %1 exists already; --force replaces it</translation>
    </message>
    <message>
        <source>не удаётся записать %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>; прежний файл не тронут</source>
        <translation>; the file there before is untouched</translation>
    </message>
    <message>
        <source>записано: %1 (%2 байт)
</source>
        <translation>written: %1 (%2 bytes)
</translation>
    </message>
    <message>
        <source>Файл: %1
</source>
        <translation>File: %1
</translation>
    </message>
    <message>
        <source>Имя пушки: %1
Второе имя: %2
</source>
        <translation>Cannon name: %1
Second name: %2
</translation>
    </message>
    <message>
        <source>имя пушки пустое: в списке игры будет пустая строка</source>
        <translation>the cannon name is empty: the game&apos;s list will show an empty line</translation>
    </message>
    <message>
        <source>Имена не читаются.
</source>
        <translation>The names cannot be read.
</translation>
    </message>
    <message>
        <source>Левая</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Правая</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>%1 картинка: %2 × %3 (%4, %5 байт)
</source>
        <translation>%1 picture: %2 × %3 (%4, %5 bytes)
</translation>
    </message>
    <message>
        <source>%1 картинка не 32 × 32: пушки в бою занимают 32 × 32 точки</source>
        <translation>%1 picture is not 32 × 32: cannons take 32 × 32 pixels in a battle</translation>
    </message>
    <message>
        <source>После правой картинки ещё %1 байт; игра их не читает.
</source>
        <translation>%1 more bytes after the right picture; the game does not read them.
</translation>
    </message>
    <message>
        <source>Файл в порядке.
</source>
        <translation>The file is fine.
</translation>
    </message>
    <message>
        <source>Не так: %1
</source>
        <translation>Wrong: %1
</translation>
    </message>
    <message>
        <source>не указана команда</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>check ждёт один файл</source>
        <translation>check takes one file</translation>
    </message>
    <message>
        <source>неизвестная команда «%1»</source>
        <translation>unknown command “%1”</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 needs a value after it</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»</source>
        <translation>extra argument “%1”</translation>
    </message>
    <message>
        <source>для make нужно имя файла пушки</source>
        <translation>make needs the name of the cannon file</translation>
    </message>
    <message>
        <source>ДУЭЛЬ ДВУХ ПУШЕК</source>
        <translation>A DUEL OF TWO CANNONS</translation>
    </message>
    <message>
        <source>Об игре</source>
        <translation>About the game</translation>
    </message>
    <message>
        <source>Выбор режима</source>
        <translation>Choose a mode</translation>
    </message>
    <message>
        <source>Выбор уровня</source>
        <translation>Choose a level</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Игра по сети</source>
        <translation>Network game</translation>
    </message>
    <message>
        <source>Единорог</source>
        <translation>Unicorn</translation>
    </message>
    <message>
        <source>Полевая гаубица</source>
        <translation>Field howitzer</translation>
    </message>
    <message>
        <source>Царь-пушка</source>
        <translation>Tsar Cannon</translation>
    </message>
    <message>
        <source>Кремлёвская</source>
        <translation>Of the Kremlin</translation>
    </message>
    <message>
        <source>Бомбарда</source>
        <translation>Bombard</translation>
    </message>
    <message>
        <source>Кованая, на колоде</source>
        <translation>Wrought, on a log</translation>
    </message>
    <message>
        <source>Карронада</source>
        <translation>Carronade</translation>
    </message>
    <message>
        <source>Корабельная</source>
        <translation>Naval</translation>
    </message>
    <message>
        <source>Гатлинг</source>
        <translation>Gatling</translation>
    </message>
    <message>
        <source>Шестиствольный</source>
        <translation>Six-barrelled</translation>
    </message>
    <message>
        <source>Максим</source>
        <translation>Maxim</translation>
    </message>
    <message>
        <source>Станковый пулемёт</source>
        <translation>Mounted machine gun</translation>
    </message>
    <message>
        <source>Сорокопятка</source>
        <translation>Forty-five</translation>
    </message>
    <message>
        <source>Зимняя противотанковая</source>
        <translation>Winter anti-tank gun</translation>
    </message>
    <message>
        <source>Тридцатьчетвёрка</source>
        <translation>Thirty-four</translation>
    </message>
    <message>
        <source>Танк Т-34</source>
        <translation>T-34 tank</translation>
    </message>
    <message>
        <source>Катюша</source>
        <translation>Katyusha</translation>
    </message>
    <message>
        <source>Гвардейский миномёт</source>
        <translation>Guards rocket launcher</translation>
    </message>
    <message>
        <source>Самовар</source>
        <translation>Samovar</translation>
    </message>
    <message>
        <source>Тульский, с кипятком</source>
        <translation>From Tula, boiling hot</translation>
    </message>
    <message>
        <source>Гиперболоид</source>
        <translation>Hyperboloid</translation>
    </message>
    <message>
        <source>Инженера Гарина</source>
        <translation>Engineer Garin&apos;s</translation>
    </message>
    <message>
        <source>Рельсотрон</source>
        <translation>Railgun</translation>
    </message>
    <message>
        <source>Электромагнитный</source>
        <translation>Electromagnetic</translation>
    </message>
    <message>
        <source>Бластер</source>
        <translation>Blaster</translation>
    </message>
    <message>
        <source>Звёздный</source>
        <translation>From the stars</translation>
    </message>
    <message>
        <source>Шмель</source>
        <translation>Bumblebee</translation>
    </message>
    <message>
        <source>Реактивный</source>
        <translation>Rocket-propelled</translation>
    </message>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Масштаб окна:</source>
        <translation>Window scale:</translation>
    </message>
    <message>
        <source>макс</source>
        <translation>fit</translation>
    </message>
    <message>
        <source>авто</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>Создать игру</source>
        <translation>Host a game</translation>
    </message>
    <message>
        <source>Подключиться</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Игры в локальной сети:</source>
        <translation>Games on the local network:</translation>
    </message>
    <message>
        <source>Искать</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Дроммели: MultPlay</source>
        <translation>Drommel: MultPlay</translation>
    </message>
    <message>
        <source>Адрес соперника: имя или IP-адрес, можно с портом (192.168.1.20:%1)</source>
        <translation>Opponent&apos;s address: a name or an IP address, with a port if needed (192.168.1.20:%1)</translation>
    </message>
    <message>
        <source>Введите адрес соперника</source>
        <translation>Enter the opponent&apos;s address</translation>
    </message>
    <message>
        <source>Адреса IPv6 не поддерживаются: введите адрес IPv4 или имя компьютера</source>
        <translation>IPv6 addresses are not supported: enter an IPv4 address or a computer name</translation>
    </message>
    <message>
        <source>Порт должен быть числом от 1 до 65535</source>
        <translation>The port must be a number from 1 to 65535</translation>
    </message>
    <message>
        <source>В адресе лишние знаки: %1</source>
        <translation>The address has characters it cannot have: %1</translation>
    </message>
    <message>
        <source>вы</source>
        <translation>you</translation>
    </message>
    <message>
        <source>соперник</source>
        <translation>opponent</translation>
    </message>
    <message>
        <source>Сеть недоступна</source>
        <translation>The network is unavailable</translation>
    </message>
    <message>
        <source>%1 (порт %2)</source>
        <translation>%1 (port %2)</translation>
    </message>
    <message>
        <source>Ждём соперника. Адрес: %1, порт %2 (UDP)</source>
        <translation>Waiting for the opponent. Address: %1, port %2 (UDP)</translation>
    </message>
    <message>
        <source>этот компьютер</source>
        <translation>this computer</translation>
    </message>
    <message>
        <source>Подключаемся к %1:%2...</source>
        <translation>Connecting to %1:%2...</translation>
    </message>
    <message>
        <source>Соперник найден</source>
        <translation>Opponent found</translation>
    </message>
    <message>
        <source>Не удалось подключиться</source>
        <translation>Could not connect</translation>
    </message>
    <message>
        <source>Соперник вышел из боя</source>
        <translation>The opponent has left the battle</translation>
    </message>
    <message>
        <source>Соединение потеряно</source>
        <translation>Connection lost</translation>
    </message>
    <message>
        <source>Бой на двух компьютерах разошёлся: сверка не сошлась</source>
        <translation>The battle differs between the two computers: the check did not match</translation>
    </message>
    <message>
        <source>У соперника другая версия игры</source>
        <translation>The opponent has another version of the game</translation>
    </message>
    <message>
        <source>Там уже идёт бой с другим соперником</source>
        <translation>A battle with another opponent is already going on there</translation>
    </message>
    <message>
        <source>Порт занят или недоступен</source>
        <translation>The port is in use or unavailable</translation>
    </message>
    <message>
        <source>Адрес не найден: %1</source>
        <translation>Address not found: %1</translation>
    </message>
    <message>
        <source>У соперника другая версия игры: %1 (у вас %2)</source>
        <translation>The opponent has another version of the game: %1 (yours is %2)</translation>
    </message>
</context>
</TS>
