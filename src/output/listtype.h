#pragma once

#include "output/outputs.h"

#include <QList>
#include <QString>

// The lists the print tab offers: their codes (`ListType`) and the group
// panels they are chosen on. What each of them is and can be produced as is
// its `ListKind` (output/listkind.h); the questions below ask it.
namespace output {

// A group radio button ("RBtnRep1" .. "RBtnRep4") and its panel.
struct ListGroup {
    int number = 0;     // 1 to 4, the button's tag
    QString button;     // RBtnRep3
    QString caption;    // "Ergebnis-Listen, 1 bis 4 Wettfahrten ..."
    QString panel;      // PaRep3
    QString boxCaption; // the panel's group box caption
};

// One list-type radio button on a group panel.
struct ListTypeButton {
    int code = 0;   // ListType, the button's tag
    int group = 0;  // 1 to 4
    QString button; // RBtnRep3_3
    QString caption;
    bool initial = false; // selected when the tab starts
};

inline const QString listGroupHint = QStringLiteral("Listengruppe wählen.");

// The four groups in button order; RBtnRep3 is selected at start.
const QList<ListGroup>& listGroups();
constexpr int initialListGroup = 3;
// Every type button, panel by panel in the order they are shown. 131 has a
// button on panel 3 and on panel 4.
const QList<ListTypeButton>& listTypeButtons();
QList<ListTypeButton> listTypeButtons(int group);
// The type selected at start of a group's panel (12, 21, 235, 245).
int initialListType(int group);
// The caption of a list type ("Melde-Liste ..."), empty for unknown codes.
QString listTypeCaption(int code);

// Well-known codes.
constexpr int CheckInList = 11;
constexpr int EntryList = 12;
constexpr int ClubList = 13;
constexpr int FeeAccount = 14;
constexpr int Receipt = 15;
constexpr int StartCheckList = 21;
constexpr int FinishSheet = 22;
constexpr int MarkCheckWithSailNumbers = 23;
constexpr int MarkCheckWithoutSailNumbers = 24;
constexpr int FinishingOrder = 25;
constexpr int CheckOutList = 26;
constexpr int SingleRaceResult = 131;
constexpr int TeamList = 240;
constexpr int CertificateData = 248;
constexpr int PrizeGivingList = 249;
constexpr int PressList = 250;

bool isListType(int code);
// Codes of 100 and more are results outputs: each class is scored in list
// mode before anything is produced.
bool isResultsList(int code);
// 11 and 21 to 26 are run for primary classes only.
bool primaryClassesOnly(int code);
// 11, 21 to 24 and 26 are produced once for all selected classes together;
// every other type once per class.
bool producedOnce(int code);
// Whether a type offers an output once a class has been accepted.
bool offers(int code, Output output);
// The race number field is used (25, 131).
bool usesRace(int code);
// Races a printed results list has room for: 3 (233), 4 (235, 238),
// 6 (245), otherwise all 15. Files always carry every scored race.
int raceCapacity(int code);

} // namespace output
