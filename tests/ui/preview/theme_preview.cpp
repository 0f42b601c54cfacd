// Shows the theme, a notice and an open dialog in a 1280 x 800 window, saves screenshots of both
// themes and reports how often the transitions repainted. Not a test: run it under a display
// (xvfb-run) and look at the pictures.
#include "core/theme/AppColorSchemes.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/effects/ScrollEdgeHints.h"
#include "ui/effects/ThemeCrossFade.h"
#include "ui/notifications/OverlaySnackPresenter.h"
#include "ui/theme/BundledFonts.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <vector>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// Builds the strip at the top of the window: three icon buttons, then a search field. The "role"
// property is set before the window is shown, as a tag that a style sheet can select on;
// Qt::WA_StyledBackground makes a plain QWidget paint a background given that way.
QWidget *makeTitleBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setProperty("role", QStringLiteral("appBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(36);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 0, 4, 0);
    for (const char16_t glyph : {MaterialIcons::settings, MaterialIcons::label, MaterialIcons::restartAlt}) {
        auto *button = new QToolButton(bar);
        button->setIcon(MaterialIcons::icon(glyph, QColor(0x3A, 0x44, 0x56)));
        button->setIconSize(QSize(20, 20));
        button->setFixedSize(36, 36);
        layout->addWidget(button);
    }
    // Equal stretches on both sides of the fixed 320-pixel field share out the spare width, so the
    // field is centred in the space right of the buttons, not in the bar as a whole.
    layout->addStretch();
    auto *search = new QLineEdit(bar);
    search->setPlaceholderText(QStringLiteral("Поиск по фразам"));
    search->setFixedWidth(320);
    layout->addWidget(search);
    layout->addStretch();
    return bar;
}

// Builds one sample card. The index counts from 0 and the visible number from 1, so index 0 is
// shown as №1.
QWidget *makeCard(int index, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setProperty("role", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(card);
    auto *text = new QLabel(QStringLiteral("Фраза №%1: добрый день! Спасибо за обращение, ответим в течение часа.")
                                .arg(index + 1),
                            card);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *row = new QHBoxLayout;
    auto *chip = new QPushButton(QStringLiteral("работа"), card);
    chip->setProperty("variant", QStringLiteral("chip"));
    chip->setCheckable(true);
    // Indexes 0, 3, 6 and so on up to 21 start checked, so 8 of the 24 cards show the checked chip
    // beside unchecked ones in the same picture.
    chip->setChecked(index % 3 == 0);
    row->addWidget(chip);
    row->addStretch();
    auto *copy = new QPushButton(QStringLiteral("Копировать"), card);
    copy->setProperty("variant", QStringLiteral("outlined"));
    row->addWidget(copy);
    layout->addLayout(row);
    return card;
}

// Builds the area under the title bar: a row with the button variants, a disabled button and a
// check box, then a scrolling grid of cards. main() uses the returned widget as the host of the
// dialogs and of the notices.
QWidget *makeContent(QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *layout = new QVBoxLayout(content);
    auto *buttons = new QHBoxLayout;
    auto *filled = new QPushButton(QStringLiteral("Добавить фразу"), content);
    buttons->addWidget(filled);
    auto *outlined = new QPushButton(QStringLiteral("Экспорт"), content);
    outlined->setProperty("variant", QStringLiteral("outlined"));
    buttons->addWidget(outlined);
    auto *text = new QPushButton(QStringLiteral("Отмена"), content);
    text->setProperty("variant", QStringLiteral("text"));
    buttons->addWidget(text);
    auto *disabled = new QPushButton(QStringLiteral("Недоступно"), content);
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    buttons->addWidget(new QCheckBox(QStringLiteral("Автосортировка"), content));
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the grid take the width of the viewport; otherwise it would keep its own size and the
    // word-wrapped cards would not follow the window.
    scroll->setWidgetResizable(true);
    auto *grid = new QWidget(scroll);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(12);
    for (int i = 0; i < 24; ++i) {
        // Row by row, four to a row: card 5 goes to row 1, column 1, and the 24 cards fill six
        // rows.
        gridLayout->addWidget(makeCard(i, grid), i / 4, i % 4);
    }
    scroll->setWidget(grid);
    layout->addWidget(scroll);
    new ScrollEdgeHints(scroll, {16, QColor(0xF1, 0xF3, 0xF7), std::chrono::milliseconds(140)});
    return content;
}

// The builder that askToReset() hands to showBlurDialog(). Its buttons give the two real answers,
// false for cancel and true for reset; closing in another way leaves the answer empty.
QWidget *makeDialogContent(const BlurDialogCloser<bool> &closer)
{
    auto *content = new QWidget;
    content->setMinimumWidth(420);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 20, 24, 16);
    auto *title = new QLabel(QStringLiteral("Сбросить использование?"), content);
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    layout->addWidget(title);
    auto *text = new QLabel(QStringLiteral("Будут обнулены счётчики использования у всех фраз. Общий счётчик «за всё "
                                           "время» останется без изменений."),
                            content);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addWidget(new QLineEdit(content));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), content);
    cancel->setProperty("variant", QStringLiteral("text"));
    // The closer is captured by value because the click comes long after this function has
    // returned, when the reference parameter may no longer be valid. With `content` as the context
    // object the connection ends when the content is destroyed.
    QObject::connect(cancel, &QPushButton::clicked, content, [closer] { closer.close(false); });
    buttons->addWidget(cancel);
    auto *reset = new QPushButton(QStringLiteral("Сбросить"), content);
    reset->setProperty("variant", QStringLiteral("danger"));
    QObject::connect(reset, &QPushButton::clicked, content, [closer] { closer.close(true); });
    buttons->addWidget(reset);
    layout->addLayout(buttons);
    return content;
}

// Fire and forget: reports the answer once the dialog has closed.
QCoro::Task<> askToReset(QWidget *host)
{
    // The coroutine is suspended here while the dialog is open, so the caller goes on at once. The
    // host must therefore outlive the call, not just the statement that makes it.
    const std::optional<bool> answer =
        co_await showBlurDialog<bool>(host, makeDialogContent, QStringLiteral("Сбросить использование"));
    // Three outcomes: an empty optional means dismissed, otherwise the bool inside is the button
    // pressed. closeDialogs() in main() takes the dismissed path.
    std::printf("dialog answered: %s\n", answer ? (*answer ? "yes" : "no") : "dismissed");
}

// Counts repaints of the transition layers to tell the frame rate they reached.
class FrameCounter final : public QObject
{
public:
    // The clock has to run before the first paint is noted, because the elapsed time of a timer
    // that was never started is undefined.
    explicit FrameCounter(QObject *parent) : QObject(parent) { m_clock.start(); }
    // Watching a widget twice is harmless: Qt keeps one installation of the same filter per
    // object, so its paints are not counted double. openDialog() relies on this when an earlier
    // dialog is still among the children.
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    void reset()
    {
        m_times.clear();
        m_clock.restart();
    }
    // Prints the count and the mean gap between paints. N paints have N - 1 gaps: 31 paints spread
    // over 300 ms give 10 ms. Paints of different watched widgets count separately, even when they
    // belong to the same refresh.
    void report(const char *what) const
    {
        // Without two paints there is no gap to average: front() and back() need a non-empty list,
        // and one entry would divide by zero.
        if (m_times.size() < 2) {
            std::printf("%s: %zu frames\n", what, m_times.size());
            return;
        }
        const double span = double(m_times.back() - m_times.front()) / 1e6;
        std::printf("%s: %zu frames over %.1f ms, %.1f ms between frames\n", what, m_times.size(), span,
                    span / double(m_times.size() - 1));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // The filter runs before the widget handles the event, so the time noted is the start
            // of the paint, in nanoseconds since reset().
            m_times.push_back(m_clock.nsecsElapsed());
        }
        // The base class returns false, which lets the event go on to the widget; returning true
        // would keep the layer from painting at all.
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_clock;
    std::vector<qint64> m_times;
};

} // namespace

// Builds the window, then plays a timed list of steps from the event loop: open a dialog, switch
// themes, take pictures. The last step writes the pictures and quits, which ends exec().
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Font loading needs the application object, and doing it before the first widget lets every
    // label be measured with the bundled fonts.
    const QStringList families = loadBundledFonts();
    std::printf("fonts: %s\n", qPrintable(families.join(QStringLiteral(", "))));
    const QString outDir = qEnvironmentVariable("QUORVEL_PREVIEW_DIR", QDir::currentPath());

    QWidget window;
    window.resize(1280, 800);
    auto *windowLayout = new QVBoxLayout(&window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->setSpacing(0);
    windowLayout->addWidget(makeTitleBar(&window));
    QWidget *area = makeContent(&window);
    windowLayout->addWidget(area);

    ThemeController theme(&window);
    theme.apply(ThemeMode::light, AppColorSchemes::defaultAccent);

    SnackBarCenter notices;
    OverlaySnackPresenter presenter(area);
    notices.bindPresenter(&presenter);
    notices.showAuto(QStringLiteral("Скопировано: «Добрый день! Спасибо за обращение»"));
    notices.showPersistent(
        QStringLiteral("Обновление v1.4.0 скачано. Нажмите значок обновления в шапке, чтобы установить."),
        QStringLiteral("update:1.4.0"));
    window.show();

    // A stack object with a parent: it is declared after `app`, so it is destroyed first and
    // removes itself from the parent. In the opposite order the parent would try to delete an
    // object on the stack.
    FrameCounter frames(&app);
    // Pictures are kept in memory and written at the end, so that no file work disturbs the
    // transitions being timed. The window renders them itself; the display's own picture is taken
    // once, at the very end, because on Xvfb grabbing the display stalls later updates of the
    // window's X11 backing store.
    std::vector<std::pair<QString, QImage>> shots;
    const auto shoot = [&window, &shots](const char *name) {
        shots.emplace_back(QString::fromLatin1(name), window.grab().toImage());
    };
    // Reads the window's pixels back from the screen, so it shows what really reached the display.
    // The offscreen platform has no display to read, so there the window renders itself as in
    // shoot().
    const auto shootDisplay = [&window, &shots](const char *name) {
        const QPixmap shot = QGuiApplication::platformName() == QLatin1String("offscreen")
                                 ? window.grab()
                                 : window.screen()->grabWindow(window.winId());
        shots.emplace_back(QString::fromLatin1(name), shot.toImage());
    };
    const auto openDialog = [&] {
        // Returns as soon as the coroutine is suspended, with the dialog already a child of
        // `area`, so the search below finds it before its first paint.
        askToReset(area);
        for (auto *dialog : area->findChildren<BlurDialog *>()) {
            frames.watch(dialog);
            // Direct children only: these are the dialog's own layers, while the labels and
            // buttons deeper down would inflate the frame count.
            for (QWidget *child : dialog->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                frames.watch(child);
            }
        }
    };
    const auto switchTheme = [&](ThemeMode mode) {
        theme.apply(mode, AppColorSchemes::defaultAccent);
        // Searched after apply(), so that a fade layer put into the window by this very switch is
        // found.
        for (auto *fade : window.findChildren<ThemeCrossFade *>()) {
            frames.watch(fade);
        }
    };
    const auto closeDialogs = [area] {
        for (auto *dialog : area->findChildren<BlurDialog *>()) {
            dialog->dismiss();
        }
    };
    // Each step runs the given time after the previous one has finished, so that a slow step
    // delays the rest instead of piling them up.
    struct Step
    {
        int afterMs;
        std::function<void()> run;
    };
    // Each frames.reset() stands right before the change it times. report() comes before shoot()
    // because grabbing the window sends paint events to the watched layers, which would be counted
    // as frames. The waits of 500 and 600 ms let a transition end; those of 70 and 90 ms catch the
    // dialog opening and the cross-fade midway. The waits add up to 4260 ms, the least time a run
    // takes.
    const std::vector<Step> steps = {
        {400, [&] { frames.reset(); openDialog(); }},
        {500, [&] { frames.report("dialog opening"); shoot("preview-light.png"); }},
        {100, [&] { frames.reset(); switchTheme(ThemeMode::dark); }},
        {600, [&] { frames.report("theme cross-fade with a dialog open"); shoot("preview-dark.png"); }},
        {100, [&] { closeDialogs(); notices.showAuto(QStringLiteral("Тег удалён")); }},
        {500, [&] { shoot("preview-dark-closed.png"); }},
        {100, [&] { frames.reset(); switchTheme(ThemeMode::light); }},
        {600, [&] { frames.report("theme cross-fade"); openDialog(); }},
        {70, [&] { shoot("preview-light-opening.png"); }},
        {600, [&] { switchTheme(ThemeMode::dark); }},
        {90, [&] { shoot("preview-crossfade.png"); }},
        {600,
         [&] {
             shootDisplay("preview-display-dark.png");
             for (const auto &[name, image] : shots) {
                 const QString path = outDir + QLatin1Char('/') + name;
                 std::printf("%s %s\n", image.save(path) ? "saved" : "could not save", qPrintable(path));
             }
             QApplication::quit();
         }},
    };
    // A std::function, so that the lambda can name and call itself. The index is copied into each
    // timer callback, while the rest is captured by reference; that holds because these locals
    // live until exec() returns. Past the last step it starts no further timer.
    std::function<void(std::size_t)> runFrom = [&](std::size_t index) {
        if (index >= steps.size()) {
            return;
        }
        QTimer::singleShot(steps[index].afterMs, &app, [&, index] {
            steps[index].run();
            runFrom(index + 1);
        });
    };
    // Only arms the first timer; the step itself runs once exec() below has started the event
    // loop.
    runFrom(0);
    return QApplication::exec();
}
