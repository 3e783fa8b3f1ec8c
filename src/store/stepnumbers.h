#pragma once

namespace store {

// The step numbers the general error box shows ("Fehler-Nr."): a routine
// sets one before each risky step (StepGuard), so that the number a user
// reads out on the telephone says where a table operation failed. The
// numbers are the program's own and stay as they are; the hundreds say
// the part of the program.
enum StepNumber : int {
    // --- entries (1xx) ---
    StepEntryKeyLookup = 161,  // a free key for the entry is looked up
    StepEntryKey = 162,        // the entry's key is built, its crew record made
    StepEntryKeyResults = 171, // results under the new key are dropped
    StepEntryKeyCarry = 172,   // the results move to the new key
    StepClassCounts = 173,     // the entry counts of the classes are written
    StepCrewRecords = 180,     // missing crew records are made
    StepEntriesAgeSort = 185,  // the entries are sorted by year of birth

    // --- results (2xx) ---
    StepRankCheck = 201,        // a typed rank is checked
    StepRankTooHigh = 202,      // a rank above the class's entries
    StepRankDeadHeat = 203,     // a rank another boat holds
    StepRankInsert = 204,       // the other boats move down for a rank
    StepRankCloseGap = 205,     // the other boats move up into a gap
    StepStoppedTimeCheck = 206, // a stopped time is checked
    StepStoppedTimeWrite = 207, // the elapsed time is written
    StepRaceOpen = 211,         // a race is loaded into the results view
    StepResultsOrder = 215,     // the entries of the view are ordered
    StepResultsPlaces = 216,    // every entry gets its place in the view
    StepResultsShow = 217,      // the view and the finish list are shown
    StepSearchPick = 221,       // a boat picked from the search list
    StepSearchFinishing = 222,  // a sail number searched in finishing order
    StepSearchEntryList = 223,  // a sail number searched in the entry list
    StepFinisherRecord = 240,   // a boat of the finish list is recorded
    StepFinisherShow = 241,     // the results view goes to the recorded boat
    StepStartTimeCheck = 242,   // an individual start time is checked
    StepStartTimeWrite = 243,   // the elapsed time from the start is written
    StepGroupRaceScore = 251,   // a race of an earlier group division is scored
    StepGroupRaceRestore = 252, // the boats go back to their current groups

    // --- race protocols (3xx) ---
    StepProtocolCopy = 341, // a protocol's values go to the other classes

    // --- lists (4xx) ---
    StepListRun = 401,            // a list is made
    StepListAdministration = 402, // an administration list of a class
    StepListResults = 403,        // a results list of a class
    StepListOnce = 404,           // a list made once for all classes
    StepReceipt = 422,            // a receipt is printed

    // --- club and boat-type files (5xx) ---
    StepClubInsert = 501,   // a club is added to the club file
    StepClubLookup = 503,   // a club is looked up
    StepClubKeyCheck = 505, // a club's abbreviation and number are checked
    StepClubFileNew = 515,  // a new club file (and the steps after it)
    StepClubFileOpen = 520,
    StepClubFileAuto = 525,
    StepClubFileSaveAs = 530,
    StepBoatLookup = 553, // a boat type is looked up
    StepBoatCheck = 555,  // a boat type and its yardstick are checked
    StepBoatFileNew = 565,
    StepBoatFileOpen = 570,
    StepBoatFileAuto = 575,
    StepBoatFileSaveAs = 580,

    // --- file group (6xx) ---
    StepGroupCopy = 621,       // a group is copied
    StepGroupCopyFiles = 622,  // its files are written
    StepGroupBoats = 651,      // the boats get their groups
    StepGroupQuali = 652,      // random qualification ranks
    StepGroupReset = 653,      // the boats lose their groups
    StepGroupOverall = 654,    // the overall class is scored
    StepGroupCell = 655,       // a typed cell of the groups grid is saved
    StepFinalCell = 661,       // a typed cell of the finals grid is saved
    StepFinalAssignment = 662, // the boats are assigned to the final
    StepFinalUndo = 663,       // the assignment is undone
    StepFinalMarks = 664,      // the classes take the qualification over

    // --- sailor master file (7xx) ---
    StepSailorFileOpen = 751, // (and the steps after it)
    StepSailorFileSaveAs = 754,
    StepSailorTransfer = 757, // an entry goes into the sailor master file
    StepSailorTransferFields = 758,
    StepSailorTransferWrite = 759,
    StepSailorFileNew = 760,
    StepSailorFileDelete = 761,
    StepSailorTake = 765, // a sailor becomes an entry
    StepSailorTakeFields = 766,
    StepSailorTakeWrite = 767,
    StepSailorExport = 770, // the sailor master file is exported

    // --- scoring and exchange (8xx) ---
    StepScoringLoad = 811,       // a class is loaded for its scoring run
    StepScoringEntries = 821,    // the run writes the entries back
    StepScoringClasses = 822,    // ... the class
    StepScoringProtocols = 823,  // ... the race protocols
    StepScoringClassField = 825, // a field of the class is written
    StepCsvExport = 841,         // the regatta CSV export
    StepCsvImport = 851,         // the regatta CSV import is planned
    StepCsvImportRegatta = 852,  // ... the regatta record is written
    StepCsvImportClasses = 853,
    StepCsvImportEntries = 854,
    StepCsvImportCrews = 855,
    StepCsvImportResults = 856,
    StepCsvImportProtocols = 857,
    StepXrrExport = 861, // the results are exported as XRR
    StepXrrImport = 862, // an XRR file becomes a regatta
};

} // namespace store
