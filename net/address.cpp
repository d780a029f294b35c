/*
 * Turns the opponent address the player typed into a host and a port, writing a translated reason
 * into `error` when it fails. Surrounding spaces and tabs are trimmed, text with a leading bracket
 * or more than one colon is refused as IPv6, and the part after the single colon, if any, must be
 * a port from 1 to 65535; without a colon kDefaultPort stays.
 */
#include "net/address.h"

#include "net/protocol.h"
#include "ui/model/texts.h"

#include <charconv>

namespace net {

namespace {

bool parsePort(const std::string& text, std::uint16_t& port) {
    unsigned value = 0;
    // from_chars fails on empty text, so "host:" is refused here; the end check rejects trailing
    // characters such as "80x".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

} // namespace

std::optional<Address> parseAddress(const std::string& raw, std::string& error) {
    const auto first = raw.find_first_not_of(" \t");
    const auto last = raw.find_last_not_of(" \t");
    const std::string text = first == std::string::npos ? "" : raw.substr(first, last - first + 1);
    if (text.empty()) {
        error = ui::translated(QT_TRANSLATE_NOOP("Drommel", "Введите адрес соперника"));
        return std::nullopt;
    }
    // The network library under the game speaks IPv4 only.
    if (text.front() == '[' || text.find(':') != text.rfind(':')) {
        error = ui::translated(QT_TRANSLATE_NOOP(
            "Drommel", "Адреса IPv6 не поддерживаются: введите адрес IPv4 или имя компьютера"));
        return std::nullopt;
    }
    Address a;
    a.port = kDefaultPort;
    const auto colon = text.find(':');
    a.host = text.substr(0, colon);
    if (colon != std::string::npos && !parsePort(text.substr(colon + 1), a.port)) {
        error =
            ui::translated(QT_TRANSLATE_NOOP("Drommel", "Порт должен быть числом от 1 до 65535"));
        return std::nullopt;
    }
    // Input such as ":80" leaves the host empty; 253 characters is the longest DNS name.
    if (a.host.empty() || a.host.size() > 253) {
        error = ui::translated(QT_TRANSLATE_NOOP("Drommel", "Введите адрес соперника"));
        return std::nullopt;
    }
    // Only letters, digits, dot, hyphen and underscore pass, so a space inside the host is
    // reported with the host quoted.
    for (char c : a.host)
        if (!nameCharacter(c)) {
            error =
                ui::translated(QT_TRANSLATE_NOOP("Drommel", "В адресе лишние знаки: %1"), {a.host});
            return std::nullopt;
        }
    return a;
}

} // namespace net
