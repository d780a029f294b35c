// drommel-kav: makes cannon files for Drommel from pictures, and checks cannon files.
#include "cannon_icon.h"
#include "cannons/cannon_file.h"
#include "ui/files/data_folder.h"
#include "ui/files/file_read.h"
#include "ui/files/language.h"
#include "ui/files/whole_file_writer.h"
#include "ui/model/texts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The raw string is only marked for translation here; it stays untranslated in this constant, and
// main passes it through say when --help, -h or help is given.
const char* const kUsage = QT_TRANSLATE_NOOP("Drommel", R"(drommel-kav — пушки для игры «Дроммели»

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
)");

// A marked text in the player's language, with %1, %2 ... filled in.
std::string say(const char* pattern, std::initializer_list<std::string> args = {}) {
    // QT_TRANSLATE_NOOP leaves its text unchanged, so every pattern arrives here as the Russian
    // source text; ui::translated looks it up and fills in the arguments.
    return ui::translated(pattern, args);
}

void print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
}

// Exit code 2 is kept for a wrong command line, apart from the 1 of failure; the message is
// followed by a translated pointer to --help, both on stderr.
int usageError(const std::string& message) {
    std::fprintf(stderr, "drommel-kav: %s\n%s\n", message.c_str(),
                 say(QT_TRANSLATE_NOOP("Drommel", "Справка: drommel-kav --help")).c_str());
    return 2;
}

// Exit code 1 marks a command that was understood but could not be carried out.
int failure(const std::string& message) {
    std::fprintf(stderr, "drommel-kav: %s\n", message.c_str());
    return 1;
}

std::string str(const QString& s) {
    return s.toStdString();
}

// The folder that holds the player's own cannons: the one the game lists after its own.
QString userCannonFolder() {
    return QString::fromStdString(ui::userCannonFolder(ui::DataEnvironment::current()));
}

// A picture given to make is read as the game reads its files: a named pipe, a device or a
// folder is refused at once instead of waiting on it, and a huge file is not read at all.
constexpr std::size_t kMaxSourcePictureBytes = std::size_t{64} << 20;

// Known kinds get their own translated phrase; None and Other fall through to the reader's own
// problem text. For TooLarge the limit is shown in MiB: 64 << 20 shifted right by 20 gives "64".
std::string readProblem(const ui::FileRead& read) {
    switch (read.kind) {
    case ui::FileProblem::Missing:
        return say(QT_TRANSLATE_NOOP("Drommel", "файл не найден"));
    case ui::FileProblem::NoAccess:
        return say(QT_TRANSLATE_NOOP("Drommel", "нет доступа"));
    case ui::FileProblem::Folder:
        return say(QT_TRANSLATE_NOOP("Drommel", "это папка, а не файл"));
    case ui::FileProblem::NotRegular:
        return say(
            QT_TRANSLATE_NOOP("Drommel", "это не обычный файл (канал, устройство или сокет)"));
    case ui::FileProblem::TooLarge:
        return say(QT_TRANSLATE_NOOP("Drommel", "файл больше %1 МБ"),
                   {std::to_string(kMaxSourcePictureBytes >> 20)});
    case ui::FileProblem::None:
    case ui::FileProblem::Other:
        break;
    }
    return read.problem;
}

// The format is first told from the bytes' content, read from an in-memory buffer after the size
// and file-kind checks; error is set only when nullopt is returned.
std::optional<QImage> readPicture(const std::string& path, std::string& error) {
    const ui::FileRead read = ui::readRegularFile(path, kMaxSourcePictureBytes);
    if (!read.bytes) {
        error = say(QT_TRANSLATE_NOOP("Drommel", "картинка «%1» не читается: %2"),
                    {path, readProblem(read)});
        return std::nullopt;
    }
    QByteArray data = QByteArray::fromStdString(*read.bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (!image.isNull())
        return image;
    // A format without a signature of its own (TGA) is told by the file's name.
    const QByteArray suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower().toLatin1();
    // The first reader has already read from the buffer, so it is rewound before the second try; a
    // path with no suffix skips this try.
    if (!suffix.isEmpty() && buffer.seek(0)) {
        QImageReader bySuffix(&buffer, suffix);
        image = bySuffix.read();
        if (!image.isNull())
            return image;
    }
    // The reason shown is the content-based reader's error, even when the suffix-based try also
    // ran and failed.
    error = say(QT_TRANSLATE_NOOP("Drommel", "картинка «%1» не читается: %2"),
                {path, str(reader.errorString())});
    return std::nullopt;
}

// As in readProblem, None and Other fall back to the writer's own problem text.
std::string writeProblem(const ui::FileWrite& write) {
    switch (write.kind) {
    case ui::WriteProblem::NoSpace:
        return say(QT_TRANSLATE_NOOP("Drommel", "не хватает места на диске"));
    case ui::WriteProblem::NoAccess:
        return say(QT_TRANSLATE_NOOP("Drommel", "нет прав на запись"));
    case ui::WriteProblem::TooLarge:
        return say(QT_TRANSLATE_NOOP("Drommel", "файл пушки вышел больше, чем игра читает"));
    case ui::WriteProblem::None:
    case ui::WriteProblem::Other:
        break;
    }
    return write.problem;
}

// Steps run in an order that writes nothing until everything has succeeded: options, both
// pictures, both icons and the encoding come first, then the path, the existing-file check and the
// write. Returns 2 for a missing option, 1 for any later failure, 0 once written.
int make(const std::string& outArg, const std::map<std::string, std::string>& options, bool user,
         bool force) {
    // main puts only the four value options into this map, so a missing key means the option was
    // never given.
    for (const char* required : {"--name", "--second", "--left"})
        if (!options.count(required))
            return usageError(say(QT_TRANSLATE_NOOP("Drommel", "для make нужен %1"), {required}));

    std::string error;
    const std::optional<QImage> left = readPicture(options.at("--left"), error);
    if (!left)
        return failure(error);
    std::optional<QImage> right;
    if (options.count("--right")) {
        right = readPicture(options.at("--right"), error);
        if (!right)
            return failure(error);
    } else {
        // A horizontal flip turns the left cannon, which faces right, into one facing left;
        // vertical orientation is kept.
        right = left->mirrored(true, false);
    }
    // Only a notice: a picture of another size is still used and resized by toCannonSize. The
    // reported size is the size read from the file, and the side name is translated as it is
    // printed.
    for (const auto& [which, image] : {std::pair{QT_TRANSLATE_NOOP("Drommel", "левая"), *left},
                                       std::pair{QT_TRANSLATE_NOOP("Drommel", "правая"), *right}})
        if (image.size() != QSize(kCannonPx, kCannonPx))
            print(say(QT_TRANSLATE_NOOP("Drommel", "%1 картинка %2 × %3 приведена к 32 × 32\n"),
                      {say(which), std::to_string(image.width()), std::to_string(image.height())}));

    cannons::CannonParts parts{options.at("--name"), options.at("--second"),
                               iconFileBytes(toCannonSize(*left)),
                               iconFileBytes(toCannonSize(*right))};
    // iconFileBytes returns empty only when Qt's writer fails, so an empty side means no icon
    // could be written.
    if (parts.leftBytes.empty() || parts.rightBytes.empty())
        return failure(
            say(QT_TRANSLATE_NOOP("Drommel", "Qt не записывает значки ICO (нет модуля qico)")));
    std::string bytes;
    // The encoder's refusal text is passed through unchanged; no file has been touched yet.
    try {
        bytes = cannons::EncodeCannon(parts);
    } catch (const cannons::CannonEncodeError& e) {
        return failure(e.what());
    }

    QString out = QString::fromStdString(outArg);
    // The extension is compared without case: "gun" becomes "gun.kav", while "GUN.KAV" is kept as
    // given.
    if (!out.endsWith(QStringLiteral(".kav"), Qt::CaseInsensitive))
        out += QStringLiteral(".kav");
    // With --user only the file name is kept and any folder in the argument is dropped:
    // "x/gun.kav" becomes the user folder plus "/gun.kav". mkpath also succeeds when the folder
    // already exists.
    if (user) {
        const QString folder = userCannonFolder();
        if (!QDir().mkpath(folder))
            return failure(
                say(QT_TRANSLATE_NOOP("Drommel", "не удаётся создать папку %1"), {str(folder)}));
        out = folder + '/' + QFileInfo(out).fileName();
    }
    // Without --force an existing file ends the command with exit code 1 before any write.
    if (QFileInfo::exists(out) && !force)
        return failure(
            say(QT_TRANSLATE_NOOP("Drommel", "файл %1 уже есть; --force заменит его"), {str(out)}));

    // Written aside and renamed into place: a failed write leaves the old file whole.
    const ui::FileWrite written = ui::writeWholeFile(str(out), bytes, cannons::kMaxCannonFileBytes);
    // The size limit passed to the writer is the one the game reads. A note that the previous file
    // is untouched is added only when --force was given and the file still exists after the failed
    // write.
    if (!written.written)
        return failure(say(QT_TRANSLATE_NOOP("Drommel", "не удаётся записать %1: %2"),
                           {str(out), writeProblem(written)}) +
                       (force && QFileInfo::exists(out)
                            ? say(QT_TRANSLATE_NOOP("Drommel", "; прежний файл не тронут"))
                            : ""));
    // The byte count printed is the size of the encoded cannon file.
    print(say(QT_TRANSLATE_NOOP("Drommel", "записано: %1 (%2 байт)\n"),
              {str(out), std::to_string(bytes.size())}));
    return 0;
}

// Only the format is asked for, told from the content; nothing is decoded. An unknown format shows
// as "?", a known one in upper case, so "ico" is printed as "ICO".
std::string formatOf(const std::string& bytes) {
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader(&buffer).format();
    return format.isEmpty() ? "?" : format.toUpper().toStdString();
}

// Names and the whole file are read in two independent attempts, so the names are printed even
// when the pictures fail. Faults are gathered and listed at the end; exit code 0 means none was
// found.
int check(const std::string& path) {
    print(say(QT_TRANSLATE_NOOP("Drommel", "Файл: %1\n"), {path}));
    std::vector<std::string> faults;
    try {
        const cannons::CannonInfo names = cannons::ReadCannonNames(path);
        print(say(QT_TRANSLATE_NOOP("Drommel", "Имя пушки: %1\nВторое имя: %2\n"),
                  {names.PName, names.AName}));
        if (names.PName.empty())
            faults.push_back(say(QT_TRANSLATE_NOOP(
                "Drommel", "имя пушки пустое: в списке игры будет пустая строка")));
    } catch (const cannons::CannonFileError&) {
        // This adds no fault by itself: the full load below reports the file's error.
        print(say(QT_TRANSLATE_NOOP("Drommel", "Имена не читаются.\n")));
    }
    try {
        const cannons::CannonInfo info = cannons::LoadCannon(path);
        // The loader took the file, so it reads and parses again here, for the details.
        const ui::FileRead read = ui::readRegularFile(path, cannons::kMaxCannonFileBytes);
        // The parts give the raw icon bytes and the count of trailing bytes, which the format and
        // size lines below need.
        const cannons::CannonParts parts = cannons::ParseCannon(read.bytes.value(), path);
        const std::pair<const char*, const ui::Picture*> pictures[] = {
            {QT_TRANSLATE_NOOP("Drommel", "Левая"), &info.PicLeft},
            {QT_TRANSLATE_NOOP("Drommel", "Правая"), &info.PicRight}};
        for (const auto& [which, picture] : pictures) {
            // The raw bytes are picked by comparing the picture's address with the left picture of
            // info.
            const std::string& raw = picture == &info.PicLeft ? parts.leftBytes : parts.rightBytes;
            print(say(QT_TRANSLATE_NOOP("Drommel", "%1 картинка: %2 × %3 (%4, %5 байт)\n"),
                      {say(which), std::to_string(picture->widthPx()),
                       std::to_string(picture->heightPx()), formatOf(raw),
                       std::to_string(raw.size())}));
            // A picture of another size still loads, but it is counted as a fault, so the exit
            // code becomes 1.
            if (picture->widthPx() != kCannonPx || picture->heightPx() != kCannonPx)
                faults.push_back(say(
                    QT_TRANSLATE_NOOP("Drommel",
                                      "%1 картинка не 32 × 32: пушки в бою занимают 32 × 32 точки"),
                    {say(which)}));
        }
        // Trailing bytes are only reported; they are not a fault and leave the exit code at 0.
        if (parts.trailingBytes > 0)
            print(say(QT_TRANSLATE_NOOP("Drommel",
                                        "После правой картинки ещё %1 байт; игра их не читает.\n"),
                      {std::to_string(parts.trailingBytes)}));
    } catch (const cannons::CannonFileError& e) {
        faults.push_back(e.what());
    }
    if (faults.empty()) {
        print(say(QT_TRANSLATE_NOOP("Drommel", "Файл в порядке.\n")));
        return 0;
    }
    for (const std::string& fault : faults)
        print(say(QT_TRANSLATE_NOOP("Drommel", "Не так: %1\n"), {fault}));
    return 1;
}

} // namespace

// Exit codes: 2 for a wrong command line, 1 when a command fails or check finds a fault, 0
// otherwise. Help and version are recognised only as the first argument.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The player's language, as the game picks it from the environment.
    ui::useLanguageAsked(ui::LanguageAsked::current());
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usageError(say(QT_TRANSLATE_NOOP("Drommel", "не указана команда")));
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        print(say(kUsage));
        return 0;
    }
    if (args[0] == "--version" || args[0] == "-v") {
        std::printf("drommel-kav %s\n", DROMMEL_VERSION);
        return 0;
    }
    if (args[0] == "check") {
        if (args.size() != 2)
            return usageError(say(QT_TRANSLATE_NOOP("Drommel", "check ждёт один файл")));
        return check(args[1]);
    }
    if (args[0] != "make")
        return usageError(say(QT_TRANSLATE_NOOP("Drommel", "неизвестная команда «%1»"), {args[0]}));

    std::string out;
    std::map<std::string, std::string> options;
    bool user = false, force = false;
    // Flags may come anywhere after make. A repeated value option keeps the last value. The first
    // bare argument is the output file and a second one is refused: "make gun --left a.png gun2"
    // stops at "gun2".
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--user") {
            user = true;
        } else if (a == "--force") {
            force = true;
        } else if (a == "--name" || a == "--second" || a == "--left" || a == "--right") {
            if (i + 1 >= args.size())
                return usageError(
                    say(QT_TRANSLATE_NOOP("Drommel", "после %1 нужно значение"), {a}));
            // The next argument is taken as the value even when it starts with "--": "--name
            // --user" sets the name to "--user" and does not turn on --user.
            options[a] = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return usageError(say(QT_TRANSLATE_NOOP("Drommel", "неизвестный ключ «%1»"), {a}));
        } else if (out.empty()) {
            out = a;
        } else {
            return usageError(say(QT_TRANSLATE_NOOP("Drommel", "лишний аргумент «%1»"), {a}));
        }
    }
    if (out.empty())
        return usageError(say(QT_TRANSLATE_NOOP("Drommel", "для make нужно имя файла пушки")));
    return make(out, options, user, force);
}
