// drommel-kav: makes cannon files for Drommel from pictures, and checks cannon files.
#include "cannon_icon.h"
#include "cannons/cannon_file.h"
#include "ui/files/data_folder.h"
#include "ui/files/file_read.h"
#include "ui/files/whole_file_writer.h"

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

const char* const kUsage = R"(drommel-kav — пушки для игры «Дроммели»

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
)";

int usageError(const std::string& message) {
    std::fprintf(stderr, "drommel-kav: %s\nСправка: drommel-kav --help\n", message.c_str());
    return 2;
}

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

std::string readProblem(const ui::FileRead& read) {
    switch (read.kind) {
    case ui::FileProblem::Missing:
        return "файл не найден";
    case ui::FileProblem::NoAccess:
        return "нет доступа";
    case ui::FileProblem::Folder:
        return "это папка, а не файл";
    case ui::FileProblem::NotRegular:
        return "это не обычный файл (канал, устройство или сокет)";
    case ui::FileProblem::TooLarge:
        return "файл больше " + std::to_string(kMaxSourcePictureBytes >> 20) + " МБ";
    case ui::FileProblem::None:
    case ui::FileProblem::Other:
        break;
    }
    return read.problem;
}

std::optional<QImage> readPicture(const std::string& path, std::string& error) {
    const ui::FileRead read = ui::readRegularFile(path, kMaxSourcePictureBytes);
    if (!read.bytes) {
        error = "картинка «" + path + "» не читается: " + readProblem(read);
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
    if (!suffix.isEmpty() && buffer.seek(0)) {
        QImageReader bySuffix(&buffer, suffix);
        image = bySuffix.read();
        if (!image.isNull())
            return image;
    }
    error = "картинка «" + path + "» не читается: " + str(reader.errorString());
    return std::nullopt;
}

std::string writeProblem(const ui::FileWrite& write) {
    switch (write.kind) {
    case ui::WriteProblem::NoSpace:
        return "не хватает места на диске";
    case ui::WriteProblem::NoAccess:
        return "нет прав на запись";
    case ui::WriteProblem::TooLarge:
        return "файл пушки вышел больше, чем игра читает";
    case ui::WriteProblem::None:
    case ui::WriteProblem::Other:
        break;
    }
    return write.problem;
}

int make(const std::string& outArg, const std::map<std::string, std::string>& options, bool user,
         bool force) {
    for (const char* required : {"--name", "--second", "--left"})
        if (!options.count(required))
            return usageError(std::string("для make нужен ") + required);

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
        right = left->mirrored(true, false);
    }
    for (const auto& [which, image] : {std::pair{"левая", *left}, std::pair{"правая", *right}})
        if (image.size() != QSize(kCannonPx, kCannonPx))
            std::printf("%s картинка %d × %d приведена к 32 × 32\n", which, image.width(),
                        image.height());

    cannons::CannonParts parts{options.at("--name"), options.at("--second"),
                               iconFileBytes(toCannonSize(*left)),
                               iconFileBytes(toCannonSize(*right))};
    if (parts.leftBytes.empty() || parts.rightBytes.empty())
        return failure("Qt не записывает значки ICO (нет модуля qico)");
    std::string bytes;
    try {
        bytes = cannons::EncodeCannon(parts);
    } catch (const cannons::CannonEncodeError& e) {
        return failure(e.what());
    }

    QString out = QString::fromStdString(outArg);
    if (!out.endsWith(QStringLiteral(".kav"), Qt::CaseInsensitive))
        out += QStringLiteral(".kav");
    if (user) {
        const QString folder = userCannonFolder();
        if (!QDir().mkpath(folder))
            return failure("не удаётся создать папку " + str(folder));
        out = folder + '/' + QFileInfo(out).fileName();
    }
    if (QFileInfo::exists(out) && !force)
        return failure("файл " + str(out) + " уже есть; --force заменит его");

    // Written aside and renamed into place: a failed write leaves the old file whole.
    const ui::FileWrite written = ui::writeWholeFile(str(out), bytes, cannons::kMaxCannonFileBytes);
    if (!written.written)
        return failure("не удаётся записать " + str(out) + ": " + writeProblem(written) +
                       (force && QFileInfo::exists(out) ? "; прежний файл не тронут" : ""));
    std::printf("записано: %s (%zu байт)\n", str(out).c_str(), bytes.size());
    return 0;
}

std::string formatOf(const std::string& bytes) {
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader(&buffer).format();
    return format.isEmpty() ? "?" : format.toUpper().toStdString();
}

int check(const std::string& path) {
    std::printf("Файл: %s\n", path.c_str());
    std::vector<std::string> faults;
    try {
        const cannons::CannonInfo names = cannons::ReadCannonNames(path);
        std::printf("Имя пушки: %s\nВторое имя: %s\n", names.PName.c_str(), names.AName.c_str());
        if (names.PName.empty())
            faults.push_back("имя пушки пустое: в списке игры будет пустая строка");
    } catch (const cannons::CannonFileError&) {
        std::printf("Имена не читаются.\n");
    }
    try {
        const cannons::CannonInfo info = cannons::LoadCannon(path);
        // The loader took the file, so it reads and parses again here, for the details.
        const ui::FileRead read = ui::readRegularFile(path, cannons::kMaxCannonFileBytes);
        const cannons::CannonParts parts = cannons::ParseCannon(read.bytes.value(), path);
        const std::pair<const char*, const ui::Picture*> pictures[] = {{"Левая", &info.PicLeft},
                                                                       {"Правая", &info.PicRight}};
        for (const auto& [which, picture] : pictures) {
            const std::string& raw = picture == &info.PicLeft ? parts.leftBytes : parts.rightBytes;
            std::printf("%s картинка: %d × %d (%s, %zu байт)\n", which, picture->widthPx(),
                        picture->heightPx(), formatOf(raw).c_str(), raw.size());
            if (picture->widthPx() != kCannonPx || picture->heightPx() != kCannonPx)
                faults.push_back(std::string(which) +
                                 " картинка не 32 × 32: пушки в бою занимают 32 × 32 точки");
        }
        if (parts.trailingBytes > 0)
            std::printf("После правой картинки ещё %zu байт; игра их не читает.\n",
                        parts.trailingBytes);
    } catch (const cannons::CannonFileError& e) {
        faults.push_back(e.what());
    }
    if (faults.empty()) {
        std::printf("Файл в порядке.\n");
        return 0;
    }
    for (const std::string& fault : faults)
        std::printf("Не так: %s\n", fault.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usageError("не указана команда");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args[0] == "--version" || args[0] == "-v") {
        std::printf("drommel-kav %s\n", DROMMEL_VERSION);
        return 0;
    }
    if (args[0] == "check") {
        if (args.size() != 2)
            return usageError("check ждёт один файл");
        return check(args[1]);
    }
    if (args[0] != "make")
        return usageError("неизвестная команда «" + args[0] + "»");

    std::string out;
    std::map<std::string, std::string> options;
    bool user = false, force = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--user") {
            user = true;
        } else if (a == "--force") {
            force = true;
        } else if (a == "--name" || a == "--second" || a == "--left" || a == "--right") {
            if (i + 1 >= args.size())
                return usageError("после " + a + " нужно значение");
            options[a] = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return usageError("неизвестный ключ «" + a + "»");
        } else if (out.empty()) {
            out = a;
        } else {
            return usageError("лишний аргумент «" + a + "»");
        }
    }
    if (out.empty())
        return usageError("для make нужно имя файла пушки");
    return make(out, options, user, force);
}
