/*
 * Keeps one constant MasterTexts per master kind: table id, view names, dialog and message words,
 * and step numbers. Each set is a function-local static built on the first call and returned by
 * reference, so callers may hold the reference for the rest of the run.
 */
#include "master/mastertexts.h"
#include "store/stepnumbers.h"

namespace master {

const MasterTexts& masterTexts(MasterKind kind) {
    // Positional fields follow the declaration order of MasterTexts. The trailing fields keep
    // their defaults: format word "Dateiformat", a format test over 2 columns, no closed caption,
    // no delete title, delete step 0, and an empty newFileWord so fileWord is used.
    static const MasterTexts clubs{store::TableId::Clubs,
                                   QStringLiteral("Clubs"),
                                   QStringLiteral("Cl"),
                                   QStringLiteral("Clubsdatei"),
                                   QStringLiteral("ClubsDatei"),
                                   QStringLiteral("Neue Clubsdatei speichern unter..."),
                                   QStringLiteral("Clubsdatei öffnen..."),
                                   QStringLiteral("Clubsdatei speichern unter..."),
                                   QStringLiteral("Club-Daten (*.db)|*.db"),
                                   QStringLiteral("   Club-Datenbank  -  ["),
                                   QStringLiteral("Clubs"),
                                   store::StepClubFileNew,
                                   store::StepClubFileOpen,
                                   store::StepClubFileAuto,
                                   store::StepClubFileSaveAs};
    // Same layout as the clubs entry. Here fileWord and autoFileWord are the same word, while the
    // clubs entry spells its automatic-open word differently.
    static const MasterTexts boats{store::TableId::Boote,
                                   QStringLiteral("Boote"),
                                   QStringLiteral("Bo"),
                                   QStringLiteral("Bootedatei"),
                                   QStringLiteral("Bootedatei"),
                                   QStringLiteral("Neue Bootedatei speichern unter..."),
                                   QStringLiteral("Boote-Datei öffnen..."),
                                   QStringLiteral("Bootedatei speichern unter..."),
                                   QStringLiteral("Boote-Daten (*.db)|*.db"),
                                   QStringLiteral("   Boote-Datenbank  -  ["),
                                   QStringLiteral("Boote"),
                                   store::StepBoatFileNew,
                                   store::StepBoatFileOpen,
                                   store::StepBoatFileAuto,
                                   store::StepBoatFileSaveAs};
    // Sets every field. The lookup view is "StammSuche", marked records are called "Datensätze",
    // and the format test compares only 1 leading column under the word "Datei-Format". It adds a
    // caption for the closed state, a newFileWord and delete texts, and its automatic open reports
    // under the same step as the dialog open.
    static const MasterTexts sailors{store::TableId::Stamm,
                                     QStringLiteral("Stamm"),
                                     QStringLiteral("StammSuche"),
                                     QStringLiteral("Seglerstammdatei"),
                                     QStringLiteral("Seglerstammdatei"),
                                     QStringLiteral("Segler-Stammdatei Speichern unter..."),
                                     QStringLiteral("Segler-Stammdatei öffnen..."),
                                     QStringLiteral("Segler-Stammdatei Speichern unter..."),
                                     QStringLiteral("Segler-Stammdaten (*.db)|*.db"),
                                     QStringLiteral("   Segler-Stammdatenbank  -  ["),
                                     QStringLiteral("Datensätze"),
                                     store::StepSailorFileNew,
                                     store::StepSailorFileOpen,
                                     store::StepSailorFileOpen,
                                     store::StepSailorFileSaveAs,
                                     QStringLiteral("Datei-Format"),
                                     1,
                                     QStringLiteral("   Segler-Stammdatenbank"),
                                     QStringLiteral("Segler-Stammdatei"),
                                     QStringLiteral("Segler-Stammdatei löschen..."),
                                     store::StepSailorFileDelete};
    // Clubs and Boote return directly. Stamm, and any value outside the enum, falls through to the
    // sailor texts, so a valid reference is always returned.
    switch (kind) {
    case MasterKind::Clubs:
        return clubs;
    case MasterKind::Boote:
        return boats;
    case MasterKind::Stamm:
        break;
    }
    return sailors;
}

} // namespace master
