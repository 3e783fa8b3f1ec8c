/*
 * Maps the object names of dialogs and side windows to help pages, optionally followed by a
 * section after "#".
 */
#include "app/frame/helptopics.h"

#include <QHash>

namespace app {

QString dialogHelpTopic(const QString& objectName) {
    // Built once, on the first call. The keys must equal the objectName each window sets; a
    // renamed window silently gets no page of its own.
    static const QHash<QString, QString> topics = {
        {QStringLiteral("Option"), QStringLiteral("optionen.html")},
        {QStringLiteral("TMeldeImp"), QStringLiteral("meldedaten-import.html")},
        {QStringLiteral("TMeldeImpProt"), QStringLiteral("meldedaten-import.html#protokoll")},
        {QStringLiteral("Kaenguruh"), QStringLiteral("kaenguruh-start.html#dialog")},
        {QStringLiteral("DlgStartZt"), QStringLiteral("ergebnisse.html#startzeit")},
        {QStringLiteral("SeglerWahlZE"), QStringLiteral("ergebnisse.html#zieleinlauf")},
        {QStringLiteral("FormKlAuswahl"), QStringLiteral("klassen.html")},
        {QStringLiteral("DialogClub"), QStringLiteral("clubs.html")},
        {QStringLiteral("DialogBoot"), QStringLiteral("boote.html")},
        {QStringLiteral("DlgIniOrdner"), QStringLiteral("vindrella-hilfe.html#einstellungen")},
        {QStringLiteral("DlgStaCol"), QStringLiteral("segler-stammdaten.html#spalten")},
        {QStringLiteral("DlgStaSeCol"), QStringLiteral("segler-stammdaten.html#spalten")},
        {QStringLiteral("DlgGrup"), QStringLiteral("gruppenwertung.html#erste")},
    };
    // Unknown names give an empty QString. The two column dialogs share one page.
    return topics.value(objectName);
}

} // namespace app
