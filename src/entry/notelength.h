#pragma once

#include <QString>

namespace store {
class Ui;
}

namespace entry {

// The note fields: the regatta remark, the class note of the result list
// and the remark of a race protocol.
enum class NoteKind { RegattaRemark, ClassNote, ProtocolRemark };
constexpr int maxNoteLength = 250;

// Call on every change of a note field with its text before and after:
// when the text reaches the most a note can hold, the user is told once.
// Returns the text cut to that length.
QString checkNoteLength(store::Ui& ui, NoteKind kind, const QString& before, const QString& after);

} // namespace entry
