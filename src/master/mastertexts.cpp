#include "master/mastertexts.h"

namespace master {

const MasterTexts& masterTexts(MasterKind kind) {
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
                                   515,
                                   520,
                                   525,
                                   530};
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
                                   565,
                                   570,
                                   575,
                                   580};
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
                                     760,
                                     751,
                                     751,
                                     754,
                                     QStringLiteral("Datei-Format"),
                                     1,
                                     QStringLiteral("   Segler-Stammdatenbank"),
                                     QStringLiteral("Segler-Stammdatei"),
                                     QStringLiteral("Segler-Stammdatei löschen..."),
                                     761};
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
