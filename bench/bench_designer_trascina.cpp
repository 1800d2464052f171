// The layout designer with a large layout: 200 objects (rectangles, lines and text fields) on an A4 page,
// 20 of them selected, dragged by mouse events as the platform sends them to the pressed object.
//
// Prints: the mean, median and worst time of one mouse-move step of the drag, over 300 steps back and
// forth. A step is what a drag does: the move event handled, the 20 objects placed anew, and the event
// loop run until the paints the move asked for are over (the moved objects and what they uncovered,
// not the whole window).
//
// Target ("Obiettivo"): every step under 16 ms (a frame at 60 Hz): the median and the worst.
//
// Usage: bench_designer_trascina [steps]   (default 300)

#include "designer/FrmCreaModulo.h"
#include "designer/LbShape.h"
#include "model/ModuloFile.h"
#include "model/StatoCondiviso.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "preview/PaginaConRighelli.h"
#include "print/LumoPrint.h"
#include "print/Stampanti.h"

#include "DipintiBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPageSize>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

const QString NomeStampante = QStringLiteral("Ufficio A4 bench");

void invia(QWidget* w, QEvent::Type tipo, QPointF locale, QPointF schermo, Qt::MouseButton pulsante,
           Qt::MouseButtons pulsanti)
{
    QMouseEvent e(tipo, locale, schermo, pulsante, pulsanti, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

using bench::ContaDipinti;

constexpr double ObiettivoMs = 16;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int passi = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;

    QTemporaryDir cartella;
    platform::ProgramFolder::setPath(cartella.path());
    QFile::copy(QStringLiteral(STIVORA_SOURCE_DIR "/data/codvar.txt"), cartella.filePath(QStringLiteral("codvar.txt")));
    QFile::copy(QStringLiteral(STIVORA_SOURCE_DIR "/data/init.set"), cartella.filePath(QStringLiteral("init.set")));
    platform::RecordingMessenger messaggi;
    Percorsi().IniFile = cartella.filePath(QStringLiteral("init.set"));
    Stampanti::DefinisciStampantePdf(NomeStampante, QPageSize(QPageSize::A4), {}, 203);
    Impostazioni().StampanteEtichette = NomeStampante;
    LumoPrint motore;

    FrmCreaModulo finestra;
    finestra.resize(1280, 900);
    finestra.Init(motore);
    finestra.show();
    finestra.pulsante(QStringLiteral("Griglia"))->click();

    // 200 objects over the page in a 10 x 20 grid: rectangles, lines and text fields; every tenth selected.
    const qint32 tipi[] = {FormaModulo::Rettangolo, FormaModulo::LineaOrizzontale, FormaModulo::Testo,
                           FormaModulo::Cerchio};
    for (int i = 0; i < 200; ++i) {
        LbShape* o = finestra.CaricaLbShape1();
        const qint32 tipo = tipi[i % 4];
        o->setShape(tipo);
        const float l = 5.0f + float(i % 10) * 20.0f;
        const float t = 5.0f + float(i / 10) * 14.0f;
        if (tipo == FormaModulo::Testo) {
            o->setCaption(QStringLiteral("Campo <%1>").arg(i % 100, 2, 10, QLatin1Char('0')));
            o->setLeft(l);
            o->setTop(t);
        } else {
            o->setBox(l, t, tipo == FormaModulo::Cerchio ? 10.0f : 16.0f,
                      tipo == FormaModulo::LineaOrizzontale ? 1.0f : 10.0f);
        }
        o->setEvidenziato(i % 10 == 0);
        o->show();
    }
    QApplication::processEvents();
    if (finestra.NumeroObjSel() != 20) {
        std::printf("selezione inattesa: %d\n", finestra.NumeroObjSel());
        return 1;
    }

    LbShape* premuto = finestra.LbShape1(1);
    const QPointF locale(premuto->width() / 2.0, premuto->height() / 2.0);
    const QPointF schermo = premuto->mapToGlobal(locale);
    invia(premuto, QEvent::MouseButtonPress, locale, schermo, Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();

    const double k = finestra.superficie().pxPerMm();
    ContaDipinti conta;
    app.installEventFilter(&conta);
    long dipinti = 0;
    std::vector<double> tempi;
    tempi.reserve(size_t(passi));
    for (int i = 0; i < passi; ++i) {
        // Back and forth over 30 mm, a millimetre and a half per step.
        const int fase = i % 40;
        const double mm = (fase < 20 ? fase : 40 - fase) * 1.5;
        const QPointF d(mm * k, mm * k * 0.5);
        QElapsedTimer orologio;
        orologio.start();
        conta.dipinti = 0;
        invia(premuto, QEvent::MouseMove, locale + d, schermo + d, Qt::NoButton, Qt::LeftButton);
        bench::finoAiDipintiFatti(conta);
        tempi.push_back(double(orologio.nsecsElapsed()) / 1e6);
        dipinti += conta.dipinti;
    }
    app.removeEventFilter(&conta);
    invia(premuto, QEvent::MouseButtonRelease, locale, schermo, Qt::LeftButton, Qt::NoButton);

    std::vector<double> ordinati = tempi;
    std::sort(ordinati.begin(), ordinati.end());
    const double media = std::accumulate(tempi.begin(), tempi.end(), 0.0) / double(tempi.size());
    const double mediana = ordinati[ordinati.size() / 2];
    const double peggiore = ordinati.back();
    std::printf("Designer, 200 oggetti, 20 selezionati trascinati: %d passi\n", passi);
    std::printf("  passo di trascinamento: media %.2f ms, mediana %.2f ms (obiettivo %.0f ms: %s), peggiore %.2f ms "
                "(obiettivo %.0f ms: %s); %.1f widget dipinti per passo\n",
                media, mediana, ObiettivoMs, mediana < ObiettivoMs ? "raggiunto" : "NON raggiunto", peggiore,
                ObiettivoMs, peggiore < ObiettivoMs ? "raggiunto" : "NON raggiunto", double(dipinti) / passi);
    std::printf("  Obiettivo ogni passo < %.0f ms (mediana e peggiore): %s\n", ObiettivoMs,
                mediana < ObiettivoMs && peggiore < ObiettivoMs ? "raggiunto" : "NON raggiunto");
    finestra.ImpostaModificato(false);
    Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
    Stampanti::RimuoviStampantiDefinite();
    return 0;
}
