#pragma once

#include <QString>

namespace store {
class FileGroup;
class Ui;
} // namespace store

namespace exchange {

// "Dateigruppe als CSV-Datei exportieren...": asks for the file (preset
// with the group's name and ".csv", in `folder`), inserts "_V4.6" before
// the extension, asks before overwriting and writes the whole open group.
// The file is written under a temporary name and put in place only when
// complete, so a failure leaves no cut-off file and an earlier file as it
// was. A warning names the values the format could not carry unchanged.
// The chosen folder becomes `folder`. Returns the file written; empty when
// nothing was (cancelled, refused, failed: the user was told).
QString exportRegattaCsv(store::FileGroup& group, store::Ui& ui, QString& folder);

// The name the file gets: "_V4.6" before the extension ".csv", which is
// added when missing (Kiel.csv -> Kiel_V4.6.csv).
QString versionedCsvName(const QString& chosen);

} // namespace exchange
