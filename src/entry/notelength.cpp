/*
 * Warns once when a note field reaches its length limit, and cuts the text to that limit.
 */
#include "entry/notelength.h"

#include "store/ui.h"

namespace entry {

QString checkNoteLength(store::Ui& ui, NoteKind kind, const QString& before, const QString& after) {
    // Fires only on the change that crosses the limit: before 249 and after 250 warns, but before
    // 250 and after 251 does not, because the earlier change already warned.
    if (after.size() >= maxNoteLength && before.size() < maxNoteLength)
        ui.message(store::Icon::Warning,
                   kind != NoteKind::ClassNote
                       ? QStringLiteral("Sie haben für diese Bemerkung 250 Zeichen eingegeben.\r"
                                        "Dies ist leider die maximal mögliche Anzahl!")
                       : QStringLiteral("Sie haben für diesen Hinweis 250 Zeichen eingegeben.\r"
                                        "Dies ist leider die maximal mögliche Anzahl!"),
                   store::Buttons::Ok);
    // Longer text, such as a long paste, keeps only its first 250 characters.
    return after.left(maxNoteLength);
}

} // namespace entry
