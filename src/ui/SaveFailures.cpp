#include "ui/SaveFailures.h"

void ShowSaveFailure(MessageSeam& messages, const MaybeFailure& failure) {
    if (!failure)
        return;
    ShowError(
        messages,
        QStringLiteral("Your change could not be saved to the file ") + failure->File +
            QStringLiteral(". It stays in memory while the program runs; the file on disk is unchanged."),
        *failure);
}

void ShowSaveFailures(MessageSeam& messages, const std::vector<Failure>& failures) {
    for (const Failure& f : failures)
        ShowSaveFailure(messages, f);
}
