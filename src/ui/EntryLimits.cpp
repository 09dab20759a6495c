#include "ui/EntryLimits.h"
#include "base/TextFile.h"
#include "base/TextLimits.h"
#include <QLineEdit>
#include <QValidator>

namespace {
class EntryValidator : public QValidator {
public:
    EntryValidator(QLineEdit* box, int maxCharacters, EntryBreaks breaks)
        : QValidator(box), m_box(box), m_max(maxCharacters), m_breaks(breaks) {
        m_before = CharacterCount(box->text());
        // Every change, by the user or by the program, sets the length the next edit is held to.
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_before = CharacterCount(text); });
    }

    State validate(QString& input, int& pos) const override {
        if (m_breaks == EntryBreaks::Blank)
            input = OneLine(input);
        // A text the program sets (which clears the box's modified state) is taken whole.
        if (m_max > 0 && m_box->isModified()) {
            const int count = CharacterCount(input);
            const int allowed = std::max(m_max, m_before);
            // What goes beyond the limit is cut from the text just typed or pasted, before the cursor.
            if (count > allowed)
                input = RemoveCharactersBefore(input, pos, count - allowed);
        }
        return Acceptable;
    }

private:
    QLineEdit* m_box;
    int m_max = 0;
    EntryBreaks m_breaks;
    int m_before = 0;
};
} // namespace

void LimitEntry(QLineEdit* box, int maxCharacters, EntryBreaks breaks) {
    box->setMaxLength(32767);
    box->setValidator(new EntryValidator(box, maxCharacters, breaks));
}
