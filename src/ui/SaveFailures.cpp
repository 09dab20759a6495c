/*
 * Turns save failures into error messages. The step that failed picks a prompt naming the file and
 * saying what became of the change, and ShowError is given that prompt together with the failure.
 */
#include "ui/SaveFailures.h"
#include "ui/ErrorMessage.h"

namespace {
QString promptFor(const Failure& failure) {
    // A failure at Write, like any step not listed here, falls through to the prompt saying the
    // file on disk is unchanged.
    switch (failure.Step) {
    case SaveStep::FlushFolder:
        return QStringLiteral("Your change was written to the file ") + failure.File +
               QStringLiteral(", but the folder could not be flushed to disk. The safety copy is kept.");
    case SaveStep::ClearMark:
        return QStringLiteral("Your change was saved to the file ") + failure.File +
               QStringLiteral(", but settings.ini could not be updated: the next start offers the older "
                              "safety copy. Answer No there to keep this change.");
    case SaveStep::Write:
        break;
    }
    return QStringLiteral("Your change could not be saved to the file ") + failure.File +
           QStringLiteral(". It stays in memory while the program runs; the file on disk is unchanged.");
}
} // namespace

void ShowSaveFailure(MessageSeam& messages, const MaybeFailure& failure) {
    if (failure)
        ShowError(messages, promptFor(*failure), *failure);
}

// One message for each failure, in the list's order; an empty list shows none.
void ShowSaveFailures(MessageSeam& messages, const std::vector<Failure>& failures) {
    for (const Failure& f : failures)
        ShowSaveFailure(messages, f);
}

// Folder failures carry their own prompt, which is shown with their cause.
void ShowFolderFailures(MessageSeam& messages, const std::vector<FolderFailure>& failures) {
    for (const FolderFailure& f : failures)
        ShowError(messages, f.Prompt, f.Cause);
}
