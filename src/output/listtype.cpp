#include "output/listtype.h"

#include "output/listkind.h"

#include <algorithm>

namespace output {

const QList<ListGroup>& listGroups() {
    static const QList<ListGroup> groups = {
        {1, "RBtnRep1", QStringLiteral("Listen für Meldebüro ..."), "PaRep1",
         QStringLiteral("Listen für Meldebüro ...")},
        {2, "RBtnRep2", QStringLiteral("Listen für Wettfahrt-Leitung ..."), "PaRep2",
         QStringLiteral("Listen für Wettfahrt-Leitung ...")},
        {3, "RBtnRep3", QStringLiteral("Ergebnis-Listen, 1 bis 4 Wettfahrten ..."), "PaRep3",
         QStringLiteral("Ergebnis-Listen, 1 bis 4 Wettfahrten ...")},
        {4, "RBtnRep4", QStringLiteral("Ergebnis-Listen, 1 bis 15 Wettfahrten ..."), "PaRep4",
         QStringLiteral("Ergebnis-Listen, 1 bis 6 Wettfahrten ...")},
    };
    return groups;
}

const QList<ListTypeButton>& listTypeButtons() {
    static const QList<ListTypeButton> buttons = {
        {11, 1, "RBtnRep1_1", QStringLiteral("Check-Liste für Meldebüro ...")},
        {12, 1, "RBtnRep1_2", QStringLiteral("Melde-Liste ..."), true},
        {13, 1, "RBtnRep1_3", QStringLiteral("Club-Namen ...")},
        {14, 1, "RBtnRep1_4", QStringLiteral("Meldegeld-Abrechnung ...")},
        {15, 1, "RBtnRep1_5", QStringLiteral("Quittung für Segler...")},
        {248, 1, "RBtnRep1_6", QStringLiteral("Text-Datei für Urkundendruck...")},
        {21, 2, "RBtnRep2_1", QStringLiteral("Check-Liste für Start ..."), true},
        {22, 2, "RBtnRep2_2", QStringLiteral("Liste für Zieleinlauf ...")},
        {23, 2, "RBtnRep2_3", QStringLiteral("Bahnmarken-Kontrolle mit Segel-Nrn. ...")},
        {24, 2, "RBtnRep2_4", QStringLiteral("Bahnmarken-Konkrolle ohne Segel-Nrn. ...")},
        {26, 2, "RBtnRep2_8", QStringLiteral("Boote Check-Out / Check-In ...")},
        {25, 2, "RBtnRep2_5", QStringLiteral("Zieleinlauf-Liste")},
        {249, 2, "RBtnRep2_6", QStringLiteral("Ergebnisliste für Siegerehrung ...")},
        {250, 2, "RBtnRep2_7", QStringLiteral("Ergebnisliste für die Presse ...")},
        {131, 3, "RBtnRep3_1", QStringLiteral("Einzel-Wettfahrt-Ergebnis ...")},
        {233, 3, "RBtnRep3_2", QStringLiteral("3 WF, einzeilig, 2 Mann-Boote ...")},
        {235, 3, "RBtnRep3_3", QStringLiteral("4 WF, mehrzeilig, Rang + Punkte pro WF ..."), true},
        {238, 3, "RBtnRep3_4", QStringLiteral("4 WF, mehrzeilig, Yardstick, ORC ...")},
        {240, 3, "RBtnRep3_5", QStringLiteral("Teamwertung, 1 bis 8 Teams...")},
        {131, 4, "RBtnRep4_1", QStringLiteral("Einzel-Wettfahrt-Ergebnis ...")},
        {245, 4, "RBtnRep4_2", QStringLiteral("6 WF, mehrzeilig, Punkte pro WF ..."), true},
        {246, 4, "RBtnRep4_3", QStringLiteral("15 WF, mehrzeilig, Punkte pro WF ...")},
    };
    return buttons;
}

QList<ListTypeButton> listTypeButtons(int group) {
    QList<ListTypeButton> buttons;
    for (const ListTypeButton& button : listTypeButtons())
        if (button.group == group)
            buttons << button;
    return buttons;
}

int initialListType(int group) {
    for (const ListTypeButton& button : listTypeButtons())
        if (button.group == group && button.initial)
            return button.code;
    return 0;
}

QString listTypeCaption(int code) {
    for (const ListTypeButton& button : listTypeButtons())
        if (button.code == code)
            return button.caption;
    return QString();
}

bool isListType(int code) {
    return listKind(code) != nullptr;
}

bool isResultsList(int code) {
    return code >= 100;
}

bool primaryClassesOnly(int code) {
    const ListKind* kind = listKind(code);
    return kind && kind->primaryOnly;
}

bool producedOnce(int code) {
    const ListKind* kind = listKind(code);
    return kind && kind->once;
}

bool offers(int code, Output output) {
    const ListKind* kind = listKind(code);
    return kind && outputKind(output).offeredBy(*kind);
}

bool usesRace(int code) {
    const ListKind* kind = listKind(code);
    return kind && kind->usesRace;
}

int raceCapacity(int code) {
    const ListKind* kind = listKind(code);
    return kind ? kind->raceCapacity : 15;
}

} // namespace output
