#pragma once

#include "core/features/labels/color/TextEditState.h"

#include <QValidator>

#include <optional>

namespace quorvel::ui {

// Puts an input rule (text and caret in, the text and caret to show or a refusal out) in front of
// every edit of a line edit: a refused edit leaves the field as it was, an accepted one shows what
// the rule made of it.
class FormattingValidator final : public QValidator
{
    Q_OBJECT

public:
    using Rule = std::optional<TextEditState> (*)(const TextEditState &proposed);

    FormattingValidator(Rule rule, QObject *parent);

    State validate(QString &input, int &pos) const override;

private:
    Rule m_rule;
};

} // namespace quorvel::ui
