// The cannons shipped in Images/: drawn here, written as cannon files by the same code as the
// cannon tool's (icon bytes from tools/kavtool, the file layout from cannons/).
#include "art_writer.h"
#include "cannon_models.h"
#include "drawing.h"
#include "pictures.h"
#include "quantise.h"

#include "cannons/cannon_format.h"
#include "tools/kavtool/cannon_icon.h"

#include <cstdio>

namespace {

struct ShippedCannon {
    const char* file; // sorted file names give the chooser's order
    const char* name;
    const char* second;
    void (*paint)(QPainter&);
};

const ShippedCannon kCannons[] = {
    {"01_edinorog.kav", "Единорог", "Полевая гаубица", paintEdinorog},
    {"02_tsar_pushka.kav", "Царь-пушка", "Кремлёвская", paintTsarCannon},
    {"03_bombarda.kav", "Бомбарда", "Кованая, на колоде", paintBombard},
    {"04_karronada.kav", "Карронада", "Корабельная", paintCarronade},
    {"05_gatling.kav", "Гатлинг", "Шестиствольный", paintGatling},
    {"06_maxim.kav", "Максим", "Станковый пулемёт", paintMaxim},
    {"07_sorokopyatka.kav", "Сорокопятка", "Зимняя противотанковая", paintAntiTankGun},
    {"08_t34.kav", "Тридцатьчетвёрка", "Танк Т-34", paintTank},
    {"09_katyusha.kav", "Катюша", "Гвардейский миномёт", paintKatyusha},
    {"10_samovar.kav", "Самовар", "Тульский, с кипятком", paintSamovar},
    {"11_giperboloid.kav", "Гиперболоид", "Инженера Гарина", paintHyperboloid},
    {"12_relsotron.kav", "Рельсотрон", "Электромагнитный", paintRailgun},
    {"13_blaster.kav", "Бластер", "Звёздный", paintBlaster},
    {"14_shmel.kav", "Шмель", "Реактивный", paintBumblebee},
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
