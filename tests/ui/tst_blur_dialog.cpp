#include "ui/dialogs/BlurDialogTransition.h"
#include "ui/dialogs/DialogSurface.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/theme/ThemeController.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

struct Outcome
{
    bool resumed = false;
    std::optional<QString> value;
};

QCoro::Task<> ask(QWidget *host, Outcome *outcome, QString label = {})
{
    outcome->value = co_await showBlurDialog<QString>(
        host,
        [](const BlurDialogCloser<QString> &closer) {
            auto *content = new QWidget;
            auto *layout = new QVBoxLayout(content);
            auto *field = new QLineEdit(content);
            field->setObjectName(QStringLiteral("field"));
            layout->addWidget(field);
            auto *ok = new QPushButton(QStringLiteral("OK"), content);
            ok->setObjectName(QStringLiteral("ok"));
            QObject::connect(ok, &QPushButton::clicked, content, [closer, field] { closer.close(field->text()); });
            layout->addWidget(ok);
            return content;
        },
        std::move(label));
    outcome->resumed = true;
}

BlurDialog *openDialog(QWidget &host)
{
    auto *dialog = host.findChild<BlurDialog *>();
    return dialog;
}

} // namespace

class TestBlurDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultReachesTheAwaitingCode()
    {
        QWidget host;
        host.resize(800, 600);
        host.show();
        Outcome outcome;
        ask(&host, &outcome);
        BlurDialog *dialog = openDialog(host);
        QVERIFY(dialog != nullptr);
        QVERIFY(!outcome.resumed);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("field"));
        QTest::keyClicks(field, QStringLiteral("answer"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.value, std::optional<QString>(QStringLiteral("answer")));
    }
};

QTEST_MAIN(TestBlurDialog)
#include "tst_blur_dialog.moc"
