#include "ui/features/phrases/presentation/editor/PhraseEditorHeader.h"

namespace quorvel::ui {

namespace {

// Glyphs of the icon font: a note with a plus, a note with a pencil.
constexpr char16_t noteAddGlyph = 0xE89C;
constexpr char16_t editNoteGlyph = 0xE745;

} // namespace

PhraseEditorHeader::PhraseEditorHeader(const QString &title, bool editMode, QWidget *parent)
    : EditorHeader(QStringLiteral("phrase"), editMode ? editNoteGlyph : noteAddGlyph, title,
                   editMode ? QStringLiteral("Обновите текст и проверьте статистику")
                            : QStringLiteral("Добавьте шаблон для быстрого копирования"),
                   parent)
{
}

} // namespace quorvel::ui
