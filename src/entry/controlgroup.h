#pragma once

namespace entry {

// The numbered control groups of the work form, through which the
// controls of the tabs are switched on and off. The numbers are the
// form's own (a tab's rules speak of "group 9"); the gaps are groups
// without controls of their own.
enum ControlGroup : int {
    RegattaHeaderGroup = 1,   // classes tab: event, date, race officer, jury chairman
    ClassPanelGroup = 2,      // class grid, class panel, the regatta remark
    EntriesClassGroup = 3,    // Ed2KlNr with its label
    EntriesUpperGroup = 4,    // the entries tab's upper panel (the class name)
    EntriesPanelGroup = 5,    // cxGridSe and the entry panel
    ResultsClassGroup = 8,    // EdEKlNr with its label
    ResultsRaceGroup = 9,     // the results class name and EdEWfNr
    ResultsGridGroup = 10,    // cxGridE
    ResultsLowerGroup = 11,   // the results lower panel and the sail-number search
    ScoringResetGroup = 12,   // the scoring tab, reset when it is left
    ScoringClassGroup = 13,   // EdWeKlNr with its label
    ProtocolClassGroup = 17,  // EdWfKlNr with its label
    ProtocolNameGroup = 18,   // the protocol class name
    ProtocolPanelGroup = 19,  // the protocol input panel and cxGridWf
    ProtocolCountsGroup = 20, // "ge&meldet" and "&gestartet" with their fields
    PrintChoiceGroup = 30,    // the print tab's choice panels
    PrintOptionGroup = 31,    // the print tab's option panel
    PrintClassGroup = 32,     // the print class field and class name
    GroupFormationGroup = 33, // the group-formation buttons and cxGridSeGr
    FinalGroup = 34,          // the final controls
    ControlGroupCount = 35,   // groups 1 to 34
};

} // namespace entry
