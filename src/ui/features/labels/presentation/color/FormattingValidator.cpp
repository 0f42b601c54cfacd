#include "ui/features/labels/presentation/color/FormattingValidator.h"

namespace quorvel::ui {

FormattingValidator::FormattingValidator(Rule rule, QObject *parent) : QValidator(parent), m_rule(rule) {}

QValidator::State FormattingValidator::validate(QString &input, int &pos) const
{
    const std::optional<TextEditState> shown = m_rule({input, pos});
    if (!shown) {
        return Invalid;
    }
    input = shown->text;
    pos = shown->caret;
    // Every accepted text counts as complete, so that ending the editing always reaches the
    // field's owner, which puts an unfinished value right.
    return Acceptable;
}

} // namespace quorvel::ui
