#include "Modale.h"

#include "TestiMessaggi.h"
#include "platform/Messenger.h"

#include <QLabel>
#include <QMessageBox>
#include <QStringList>

namespace testsupport {

std::string DescriviFinestra(QWidget* finestra)
{
    if (!finestra)
        return "(closed)";
    QStringList parti{QString::fromLatin1(finestra->metaObject()->className())};
    if (!finestra->objectName().isEmpty())
        parti.append(finestra->objectName());
    if (!finestra->windowTitle().isEmpty())
        parti.append(QStringLiteral("\"%1\"").arg(finestra->windowTitle()));
    QStringList testi;
    if (auto* box = qobject_cast<QMessageBox*>(finestra)) {
        testi.append(box->text());
        if (!box->informativeText().isEmpty())
            testi.append(box->informativeText());
    } else {
        // A box made of a few labels says what it says; a form's captions would only bury the messages.
        for (const QLabel* l : finestra->findChildren<QLabel*>()) {
            if (l->isVisible() && !l->text().trimmed().isEmpty())
                testi.append(l->text());
        }
        if (testi.size() > 4)
            testi.clear();
    }
    if (!testi.isEmpty())
        parti.append(QStringLiteral("texts: ") + testi.join(QStringLiteral(" / ")));
    if (auto* registro = dynamic_cast<platform::RecordingMessenger*>(&platform::Messenger::current())) {
        if (const QString messaggi = TestiMessaggi(*registro); !messaggi.isEmpty())
            parti.append(QStringLiteral("messages shown: ") + messaggi);
    }
    return parti.join(QStringLiteral(", ")).toStdString();
}

void ChiudiFinestra(QWidget* finestra)
{
    if (!finestra)
        return;
    if (auto* dialogo = qobject_cast<QDialog*>(finestra))
        dialogo->reject();
    else
        finestra->close();
}

GuardiaModali::GuardiaModali(Risposta risposta, int limiteMs)
    : risposta_(std::move(risposta))
    , limiteMs_(limiteMs)
    , test_(::testing::UnitTest::GetInstance()->current_test_info())
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { controlla(); });
    timer_.start(20);
}

GuardiaModali::~GuardiaModali() = default;

void GuardiaModali::controlla()
{
    if (::testing::UnitTest::GetInstance()->current_test_info() != test_) {
        timer_.stop();
        return;
    }
    QWidget* finestra = QApplication::activePopupWidget();
    if (!finestra)
        finestra = QApplication::activeModalWidget();
    if (!finestra) {
        offerta_.clear();
        return;
    }
    if (scattata_) {
        ChiudiFinestra(finestra);
        return;
    }
    if (finestra != offerta_) {
        offerta_ = finestra;
        offertaDa_.start();
    } else if (offertaDa_.elapsed() > limiteMs_) {
        scattata_ = true;
        ADD_FAILURE() << "a modal window still open " << limiteMs_
                      << " ms after it came up: " << DescriviFinestra(finestra);
        ChiudiFinestra(finestra);
        return;
    }
    const QPointer<QWidget> offerta(finestra);
    if (risposta_(finestra))
        return;
    scattata_ = true;
    ADD_FAILURE() << "a window the test does not expect: " << DescriviFinestra(offerta);
    ChiudiFinestra(offerta);
}

} // namespace testsupport
