// The cannons shipped in Images/: drawn here, written as cannon files by the same code as the
// cannon tool's (icon bytes from tools/kavtool, the file layout from cannons/).
#include "art_writer.h"
#include "cannon_models.h"
#include "drawing.h"
#include "pictures.h"
#include "quantise.h"

#include "cannons/cannon_format.h"
#include "tools/kavtool/cannon_icon.h"
#include "ui/model/texts.h"

#include <cstdio>

namespace {

struct ShippedCannon {
    const char* file; // sorted file names give the chooser's order
    const char* name;
    const char* second;
    void (*paint)(QPainter&);
};

// The names are data the cannon files hold in Russian; a translation gives the chooser's names
// in the player's language.
const ShippedCannon kCannons[] = {
    {"01_edinorog.kav", QT_TRANSLATE_NOOP("Drommel", "Единорог"),
     QT_TRANSLATE_NOOP("Drommel", "Полевая гаубица"), paintEdinorog},
    {"02_tsar_pushka.kav", QT_TRANSLATE_NOOP("Drommel", "Царь-пушка"),
     QT_TRANSLATE_NOOP("Drommel", "Кремлёвская"), paintTsarCannon},
    {"03_bombarda.kav", QT_TRANSLATE_NOOP("Drommel", "Бомбарда"),
     QT_TRANSLATE_NOOP("Drommel", "Кованая, на колоде"), paintBombard},
    {"04_karronada.kav", QT_TRANSLATE_NOOP("Drommel", "Карронада"),
     QT_TRANSLATE_NOOP("Drommel", "Корабельная"), paintCarronade},
    {"05_gatling.kav", QT_TRANSLATE_NOOP("Drommel", "Гатлинг"),
     QT_TRANSLATE_NOOP("Drommel", "Шестиствольный"), paintGatling},
    {"06_maxim.kav", QT_TRANSLATE_NOOP("Drommel", "Максим"),
     QT_TRANSLATE_NOOP("Drommel", "Станковый пулемёт"), paintMaxim},
    {"07_sorokopyatka.kav", QT_TRANSLATE_NOOP("Drommel", "Сорокопятка"),
     QT_TRANSLATE_NOOP("Drommel", "Зимняя противотанковая"), paintAntiTankGun},
    {"08_t34.kav", QT_TRANSLATE_NOOP("Drommel", "Тридцатьчетвёрка"),
     QT_TRANSLATE_NOOP("Drommel", "Танк Т-34"), paintTank},
    {"09_katyusha.kav", QT_TRANSLATE_NOOP("Drommel", "Катюша"),
     QT_TRANSLATE_NOOP("Drommel", "Гвардейский миномёт"), paintKatyusha},
    {"10_samovar.kav", QT_TRANSLATE_NOOP("Drommel", "Самовар"),
     QT_TRANSLATE_NOOP("Drommel", "Тульский, с кипятком"), paintSamovar},
    {"11_giperboloid.kav", QT_TRANSLATE_NOOP("Drommel", "Гиперболоид"),
     QT_TRANSLATE_NOOP("Drommel", "Инженера Гарина"), paintHyperboloid},
    {"12_relsotron.kav", QT_TRANSLATE_NOOP("Drommel", "Рельсотрон"),
     QT_TRANSLATE_NOOP("Drommel", "Электромагнитный"), paintRailgun},
    {"13_blaster.kav", QT_TRANSLATE_NOOP("Drommel", "Бластер"),
     QT_TRANSLATE_NOOP("Drommel", "Звёздный"), paintBlaster},
    {"14_shmel.kav", QT_TRANSLATE_NOOP("Drommel", "Шмель"),
     QT_TRANSLATE_NOOP("Drommel", "Реактивный"), paintBumblebee},
};

// Painted freely, then settled to clear-or-opaque edges with 256 colours at most, like the
// battle's own cannons, so the picture looks the same on the chooser's grey and the black field.
QImage cannonPicture(void (*paint)(QPainter&)) {
    QImage image = clearCanvas(kCannonPx, kCannonPx);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paint(p);
    p.end();
    return quantiseSprite(image, 256, Edge::Cut).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void writeCannonFiles(ArtWriter& out) {
    for (const ShippedCannon& c : kCannons) {
        const QImage left = cannonPicture(c.paint);
        // Facing left for the right edge: the same cannon turned round.
        const QImage right = mirrored(left);
        try {
            const std::string bytes = cannons::EncodeCannon(
                {c.name, c.second, iconFileBytes(left), iconFileBytes(right)});
            out.bytes(QString::fromLatin1(c.file), QByteArray::fromStdString(bytes));
        } catch (const cannons::CannonEncodeError& e) {
            std::fprintf(stderr, "artgen: %s: %s\n", c.file, e.what());
            out.fail();
        }
    }
}
