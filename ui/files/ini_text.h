#pragma once
// The settings file's text: the INI layout QSettings reads, written here so that the game can
// check every byte of a save itself (QSettings writes its files unchecked). Sections in name
// order, "[General]" first for keys outside any section, keys in name order within each, a
// blank line between sections; keys and values escaped as QSettings escapes them, so a file
// written here reads back the same values through QSettings and has the same bytes QSettings
// itself would write for them.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <map>

namespace ui {

// `values` by full key, "Section/key" (a key without a '/' lies outside any section).
QByteArray iniText(const std::map<QString, QVariant>& values);

} // namespace ui
