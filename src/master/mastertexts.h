#pragma once

#include "store/schema.h"

#include <QString>

namespace master {

enum class MasterKind { Clubs, Boote, Stamm };

// Everything in which the club file, the boat-type file and the sailor
// master file differ: the table, its two views, the words of the dialogs and
// messages, and the step numbers of the file operations.
struct MasterTexts {
    store::TableId table;
    QString viewName;   // "Clubs": the tab's grid
    QString lookupName; // "Cl": lookups and duplicate checks
    QString fileWord;   // "Clubsdatei", in every message
    // The word of "Möglicherweise hat diese Datei ..." after an automatic open.
    QString autoFileWord;
    QString newTitle;
    QString openTitle;
    QString saveAsTitle;
    QString filter;
    QString captionPrefix; // "   Club-Datenbank  -  ["
    QString recordsWord;   // "Clubs": "Möchten Sie die markierten Clubs löschen ?"
    int newStep;           // 515
    int openStep;          // 520, 521, 522
    int autoStep;          // 525, 526
    int saveAsStep;        // 530, 531, 532
    // "Das Dateiformat von ..." ("Das Datei-Format von" for the sailor file).
    QString formatWord = QStringLiteral("Dateiformat");
    // How many leading columns the format test compares with the layout.
    int formatColumns = 2;
    // The tab's title line while no file is open.
    QString closedCaption = {};
    // "Beim Erzeugen einer neuen ..." and "Beim Speichern unter.. der ...";
    // empty: fileWord.
    QString newFileWord = {};
    QString deleteTitle = {};
    int deleteStep = 0; // 761, 762
};

const MasterTexts& masterTexts(MasterKind kind);

} // namespace master
