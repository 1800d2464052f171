/*
 * Extends the engine fixture so a test can record pages, end the document in preview mode and act
 * inside the preview window while EndDoc is still running. The steps run from a zero-delay timer,
 * which fires only inside the loop EndDoc keeps while the window is open. Each run closes the
 * window afterwards, so EndDoc can return. The PDF helper reads back the last printed file page by
 * page.
 */
#include "AnteprimaFixture.h"

#include "common/LetturaPdf.h"
#include "preview/InstallaAnteprima.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

void AnteprimaFixture::SetUp()
{
    MotoreFixture::SetUp();
    InstallaAnteprima();
    LumoPrint::ImpostaDialogoStampante({});
}

void AnteprimaFixture::TearDown()
{
    LumoPrint::ImpostaDialogoStampante({});
    MotoreFixture::TearDown();
}

void AnteprimaFixture::registraPagine(int pagine)
{
    motore->setAnteprima(true);
    // The first page needs no NewPage, so N pages take N-1 calls; the box runs from (10, 10) to
    // (90, 50).
    for (int p = 1; p <= pagine; ++p) {
        if (p > 1)
            motore->NewPage();
        motore->PrintLeft(20, 20, QStringLiteral("Pagina %1").arg(p));
        motore->PrintShape(10, 10, 80, 40, 0);
    }
}

void AnteprimaFixture::inAnteprima(const std::function<void(FrmAnteprima&)>& passi)
{
    bool aperta = false;
    // The look for the window goes with this call: should the preview not open, nothing is left to fire
    // in a later loop.
    QObject contesto;
    QTimer::singleShot(0, &contesto, [&] {
        FrmAnteprima* finestra = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The last visible preview among the top-level windows is the one used.
            if (auto* f = qobject_cast<FrmAnteprima*>(w); f && f->isVisible())
                finestra = f;
        }
        // With no window, the steps are skipped and `aperta` stays false, so the expectation below
        // fails.
        if (!finestra)
            return;
        aperta = true;
        passi(*finestra);
        // Closing the window is what lets EndDoc return.
        finestra->ButtonClick(QStringLiteral("close"));
    });
    motore->EndDoc();
    EXPECT_TRUE(aperta);
}

QStringList AnteprimaFixture::pagineUltimoPdf() const
{
    const QString pdf = Stampanti::UltimoFilePdf();
    const QString testo = letturapdf::Testo(pdf);
    // The split puts each page's text in its own entry, with page breaks as form feeds; a text
    // ending in one, such as "Pagina 1\fPagina 2\f", leaves an empty last entry, which is dropped,
    // giving two pages.
    QStringList pagine = testo.split(QLatin1Char('\f'));
    if (!pagine.isEmpty() && pagine.last().trimmed().isEmpty())
        pagine.removeLast();
    for (QString& p : pagine)
        p = p.simplified();
    return pagine;
}

QString AnteprimaFixture::pannello(FrmAnteprima& f, int numero)
{
    return f.findChild<QLabel*>(QStringLiteral("Pannello%1").arg(numero))->text();
}

bool AnteprimaFixture::abilitato(FrmAnteprima& f, const QString& nome)
{
    return f.findChild<QWidget*>(nome)->isEnabled();
}
