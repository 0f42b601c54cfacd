/*
 * Lists the labels of one scope, phrase tags or image tags, and lets the user add, edit and delete
 * them. Row and button actions start coroutines that open a dialog, wait for its answer and then
 * write to the repository; they do not touch the list. The view listens to the repositories
 * instead, and their change signals start a zero-interval timer whose timeout rebuilds the rows
 * from the current data. Switching the scope rebuilds directly. Rows are thrown away on each
 * rebuild, so actions carry copies of the data they need.
 */
#include "ui/features/labels/presentation/manager/LabelManagerView.h"

#include "core/common/GuardedTask.h"
#include "core/common/QuantityText.h"
#include "core/features/labels/domain/LabelUsage.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/ui_state/ReportedWrite.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/features/labels/presentation/editor/ImageFilterEditorDialog.h"
#include "ui/features/labels/presentation/editor/TagEditorDialog.h"
#include "ui/features/labels/presentation/manager/LabelListRow.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/DialogTitleRow.h"
#include "ui/widgets/SegmentedControl.h"
#include "ui/widgets/ThemeColorsFollower.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvel::ui {

namespace {

using Inputs = LabelManagerView::Inputs;

// Ordinal order of the names' UTF-16 code units.
template <typename T> QList<T> sortedByName(QList<T> items)
{
    // The comparison knows no locale or case: "Z" (0x5A) comes before "a" (0x61). Labels of equal
    // name keep the order in which they came, so they do not swap places between rebuilds.
    std::stable_sort(items.begin(), items.end(), [](const T &a, const T &b) { return a.name() < b.name(); });
    return items;
}

// The actions behind the rows and the add button. They hold what they need by value, so they may
// outlive the manager.

const QString saveFailedText = QStringLiteral("Не удалось сохранить тег.");
const QString deleteFailedText = QStringLiteral("Не удалось удалить тег.");

// The parameters are taken by value and so live in the coroutine's frame. While the editor is open
// a rebuild may delete the row that started it, and references into that row's closure would then
// dangle.
QCoro::Task<void> editTag(Inputs inputs, Tag tag, QList<Tag> shown)
{
    QCoro::Task<std::optional<TagEditorResult>> dialog =
        showTagEditorDialog(inputs.host, inputs.settings, inputs.notices, std::move(shown), tag);
    const std::optional<TagEditorResult> result = co_await std::move(dialog);
    // An empty result means the editor was left without saving, and nothing is written.
    if (result) {
        writeOrReport(inputs.notices, QStringLiteral("update tag failed id=") + tag.id(), saveFailedText,
                      [&] { inputs.phrases->updateTag(tag, result->name, result->colorValue); });
    }
}

QCoro::Task<void> editFilter(Inputs inputs, ImageFilter filter, QList<ImageFilter> shown)
{
    QCoro::Task<std::optional<ImageFilterEditorResult>> dialog =
        showImageFilterEditorDialog(inputs.host, std::move(shown), inputs.settings, inputs.notices, filter);
    const std::optional<ImageFilterEditorResult> result = co_await std::move(dialog);
    if (result) {
        writeOrReport(inputs.notices, QStringLiteral("update image tag failed id=") + filter.id(), saveFailedText,
                      [&] { inputs.images->updateFilter(filter, result->name, result->colorValue); });
    }
}

// One question serves both scopes: the caller supplies the text and the removal to run. The
// removal runs only after a confirmed answer, and a failure is reported with the same message for
// either kind.
QCoro::Task<void> deleteLabel(Inputs inputs, QString text, QString failure, std::function<void()> remove)
{
    ConfirmRequest request;
    request.name = QStringLiteral("deleteLabel");
    request.title = QStringLiteral("Удалить тег?");
    request.text = std::move(text);
    request.confirmText = QStringLiteral("Удалить");
    QCoro::Task<bool> question = ConfirmDialog::ask(inputs.host, std::move(request));
    if (co_await std::move(question)) {
        writeOrReport(inputs.notices, failure, deleteFailedText, remove);
    }
}

// Names are checked against the repository's tags at the moment of the click, not against the rows
// on screen. No tag is passed to the editor, which makes it create a new one.
QCoro::Task<void> addTag(Inputs inputs)
{
    QCoro::Task<std::optional<TagEditorResult>> dialog =
        showTagEditorDialog(inputs.host, inputs.settings, inputs.notices, inputs.phrases->getTags());
    const std::optional<TagEditorResult> result = co_await std::move(dialog);
    if (result) {
        writeOrReport(inputs.notices, QStringLiteral("add tag failed"), saveFailedText,
                      [&] { inputs.phrases->addTag(result->name, result->colorValue); });
    }
}

QCoro::Task<void> addFilter(Inputs inputs)
{
    QCoro::Task<std::optional<ImageFilterEditorResult>> dialog = showImageFilterEditorDialog(
        inputs.host, sortedByName(inputs.images->getFilters()), inputs.settings, inputs.notices);
    const std::optional<ImageFilterEditorResult> result = co_await std::move(dialog);
    if (result) {
        writeOrReport(inputs.notices, QStringLiteral("add image tag failed"), saveFailedText,
                      [&] { inputs.images->addFilter(result->name, result->colorValue); });
    }
}

} // namespace

LabelManagerView::LabelManagerView(Inputs inputs, Scope initial, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_scope(initial)
{
    setObjectName(QStringLiteral("labelManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);

    auto *title = new DialogTitleRow(QStringLiteral("Управление тегами"), QStringLiteral("labelManagerClose"), this);
    connect(title, &DialogTitleRow::closeRequested, this, [onClose = std::move(onClose)] { onClose(); });
    layout->addWidget(title);

    m_selector = new SegmentedControl(
        {{QStringLiteral("Фразы"), QStringLiteral("phrasesScope"), MaterialIcons::chatBubbleOutline},
         {QStringLiteral("Изображения"), QStringLiteral("imagesScope"), MaterialIcons::photo}},
        SegmentedControl::Width::content, this);
    // Segment indexes and Scope values are cast into each other here and in the click handler, so
    // the order of the segments above must match the order of the enumerators.
    m_selector->setSelected(int(initial));
    connect(m_selector, &SegmentedControl::segmentClicked, this, [this](int index) { setScope(Scope(index)); });
    layout->addWidget(m_selector, 0, Qt::AlignLeft);

    layout->addWidget(buildList());

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 4, 0, 0);
    actions->addStretch();
    m_add = new QPushButton(QStringLiteral("Добавить тег"), this);
    m_add->setObjectName(QStringLiteral("labelManagerAdd"));
    // The scope is read at the time of the click, so one button serves both lists.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_scope == Scope::phrases) {
            runGuarded(addTag(m_inputs), QStringLiteral("label manager add tag"));
        } else {
            runGuarded(addFilter(m_inputs), QStringLiteral("label manager add image tag"));
        }
    });
    actions->addWidget(m_add);
    layout->addLayout(actions);
    new ThemeColorsFollower(this, [this] { applyThemeColors(); });

    // A change notifies once per changed key; the list is rebuilt once after the burst.
    m_refresh.setSingleShot(true);
    // With an interval of 0 the timeout comes once control is back in the event loop, after the
    // code that is sending the change signals has finished.
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &LabelManagerView::refresh);
    // All four sources are connected whatever the scope, so a change on the other side also causes
    // a rebuild; that costs a little work but leaves no connections to swap when the scope
    // changes.
    connect(&m_inputs.phrases->tagsListenable(), &ListListenableBase::changed, this,
            &LabelManagerView::scheduleRefresh);
    connect(&m_inputs.images->filtersListenable(), &ListListenableBase::changed, this,
            &LabelManagerView::scheduleRefresh);
    // The counts of the rows follow the items that carry the tags.
    connect(&m_inputs.phrases->phrasesListenable(), &ListListenableBase::changed, this,
            &LabelManagerView::scheduleRefresh);
    connect(&m_inputs.images->imagesListenable(), &ListListenableBase::changed, this,
            &LabelManagerView::scheduleRefresh);
    // The first fill is done directly, so the list is complete before the view is shown rather
    // than one event loop turn later.
    refresh();
}

QWidget *LabelManagerView::buildList()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("labelManagerList"));
    // The fixed size keeps the dialog steady when the scope changes or the list runs empty.
    area->setFixedSize(listSize);
    // Page 0 is the scrolling list and page 1 the empty text. refresh() picks them by index, so
    // the order of the two addWidget() calls matters.
    m_pages = new QStackedLayout(area);

    auto *scroll = new QScrollArea(area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // This stretch stays the last item for good: it pushes a short list to the top, and both
    // clearRows() and addRow() count on it being there.
    m_rows->addStretch();
    scroll->setWidget(list);
    // The scroll area paints its content by default; here the dialog's surface shows through.
    list->setAutoFillBackground(false);
    m_pages->addWidget(scroll);

    m_empty = new QLabel(area);
    m_empty->setObjectName(QStringLiteral("labelManagerEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setProperty("role", QStringLiteral("secondaryText"));
    m_pages->addWidget(m_empty);
    return area;
}

QString LabelManagerView::emptyText(Scope scope)
{
    return scope == Scope::phrases ? QStringLiteral("Пока нет тегов.") : QStringLiteral("Тегов пока нет.");
}

void LabelManagerView::setScope(Scope scope)
{
    // The selector is set before the early return, so it agrees with the scope even when the call
    // did not come from a click on it.
    m_selector->setSelected(int(scope));
    if (m_scope == scope) {
        return;
    }
    m_scope = scope;
    refresh();
}

QList<LabelListRow *> LabelManagerView::rows() const
{
    QList<LabelListRow *> rows;
    for (int i = 0; i < m_rows->count(); ++i) {
        // Dividers fail the cast and the stretch has no widget, so both drop out and only the rows
        // remain, from top to bottom.
        if (auto *row = qobject_cast<LabelListRow *>(m_rows->itemAt(i)->widget())) {
            rows.append(row);
        }
    }
    return rows;
}

void LabelManagerView::scheduleRefresh()
{
    // Starting a running timer restarts it, so ten notifications in a row still lead to one
    // rebuild.
    m_refresh.start();
}

// Rebuilds the list from scratch. Stopping the timer first drops a pending rebuild that this one
// already covers. Both label lists are cleared, although only the current scope's is filled again,
// because the choice of page below looks at both: a leftover from the other scope would hide the
// empty text.
void LabelManagerView::refresh()
{
    m_refresh.stop();
    clearRows();
    m_tags.clear();
    m_filters.clear();
    if (m_scope == Scope::phrases) {
        showTags();
    } else {
        showFilters();
    }
    m_empty->setText(emptyText(m_scope));
    m_pages->setCurrentIndex(m_tags.isEmpty() && m_filters.isEmpty() ? 1 : 0);
}

void LabelManagerView::showTags()
{
    m_tags = sortedByName(*m_inputs.phrases->tagsListenable().value());
    // Counts the uses of all tags in one go; a tag that no phrase carries is missing from the
    // hash, and value() then gives 0.
    const QHash<QString, qsizetype> uses =
        countLabelUses(*m_inputs.phrases->phrasesListenable().value(), [](const Phrase &phrase) -> const QStringList & {
            return phrase.tagIds();
        });
    for (const Tag &tag : std::as_const(m_tags)) {
        // The editor checks names against the list as shown.
        const auto edit = [inputs = m_inputs, tag, shown = m_tags] {
            runGuarded(editTag(inputs, tag, shown), QStringLiteral("label manager edit tag"));
        };
        // Only the id and the name are copied, and the inner closure holds the repository's shared
        // pointer, so the deletion can still run after this row and the view are gone.
        const auto remove = [inputs = m_inputs, id = tag.id(), name = tag.name()] {
            runGuarded(deleteLabel(inputs, QStringLiteral("Тег «") + name + QStringLiteral("» будет удалён из всех фраз."),
                                   QStringLiteral("delete tag failed id=") + id,
                                   [phrases = inputs.phrases, id] { phrases->deleteTag(id); }),
                       QStringLiteral("label manager delete tag"));
        };
        addRow(tag.name(), tag.colorValue(), QuantityText::phrases(uses.value(tag.id())), edit, remove);
    }
}

// Does for image tags what showTags() does for phrase tags, with images as the counted items. A
// change to the row actions usually belongs in both.
void LabelManagerView::showFilters()
{
    m_filters = sortedByName(*m_inputs.images->filtersListenable().value());
    const QHash<QString, qsizetype> uses =
        countLabelUses(*m_inputs.images->imagesListenable().value(), [](const ImageCard &image) -> const QStringList & {
            return image.filterIds();
        });
    for (const ImageFilter &filter : std::as_const(m_filters)) {
        // The editor checks names against the list as shown.
        const auto edit = [inputs = m_inputs, filter, shown = m_filters] {
            runGuarded(editFilter(inputs, filter, shown), QStringLiteral("label manager edit image tag"));
        };
        const auto remove = [inputs = m_inputs, id = filter.id(), name = filter.name()] {
            runGuarded(deleteLabel(inputs, QStringLiteral("Тег «") + name + QStringLiteral("» будет удалён из всех изображений."),
                                   QStringLiteral("delete image tag failed id=") + id,
                                   [images = inputs.images, id] { images->deleteFilter(id); }),
                       QStringLiteral("label manager delete image tag"));
        };
        addRow(filter.name(), filter.colorValue(), QuantityText::images(uses.value(filter.id())), edit, remove);
    }
}

void LabelManagerView::clearRows()
{
    // Everything but the closing stretch.
    while (m_rows->count() > 1) {
        // takeAt() only removes the item from the layout; the widget and the item must each be
        // deleted here. The widget goes first because it is reached through the item.
        QLayoutItem *item = m_rows->takeAt(0);
        delete item->widget();
        delete item;
    }
}

// Inserts a row just before the closing stretch, with a divider above it unless it is the first.
// The first call sees a count of 1, so position 0 and no divider. The second sees 2: the divider
// goes to position 1, the row to 2, and the stretch moves to 3.
void LabelManagerView::addRow(const QString &name, quint32 color, const QString &usage, std::function<void()> onEdit,
                              std::function<void()> onDelete)
{
    QWidget *list = m_rows->parentWidget();
    const int position = m_rows->count() - 1;
    int inserted = 0;
    if (position > 0) {
        auto *divider = new QFrame(list);
        divider->setFrameShape(QFrame::HLine);
        m_rows->insertWidget(position, divider);
        inserted = 1;
    }
    auto *row = new LabelListRow(name, color, usage, list);
    connect(row, &LabelListRow::editRequested, this, [onEdit = std::move(onEdit)] { onEdit(); });
    connect(row, &LabelListRow::deleteRequested, this, [onDelete = std::move(onDelete)] { onDelete(); });
    m_rows->insertWidget(position + inserted, row);
}

// The icon is made in a fixed colour, so it has to be made anew whenever the theme's colours
// change.
void LabelManagerView::applyThemeColors()
{
    m_add->setIcon(
        MaterialIcons::icon(MaterialIcons::add, AppTheme::color(ThemeScope::of(this).scheme.onPrimaryContainer)));
}

} // namespace quorvel::ui
