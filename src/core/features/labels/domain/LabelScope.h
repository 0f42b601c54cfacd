#pragma once

#include <QString>
#include <QVariant>

namespace quorvel {

// Which kind of item a label belongs to. The order gives the stored index.
enum class LabelScope { phrases, images };

// The stored text: "phrases" or "images".
[[nodiscard]] QString labelScopeValue(LabelScope scope);

// A stored text gives its scope, an index 0 or 1 gives that scope; anything else gives phrases.
[[nodiscard]] LabelScope labelScopeFromValue(const QString &value);
[[nodiscard]] LabelScope labelScopeFromValue(qint64 index);
// For values of any kind (JSON, settings): strings and integers as above, everything else phrases.
[[nodiscard]] LabelScope labelScopeFromValue(const QVariant &value);

} // namespace quorvel
