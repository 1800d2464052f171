// The layout designer's files: a layout of 200 objects (shapes, lines, texts with slots, barcodes and 5
// embedded pictures) opened onto the page and saved again through the designer's commands. The pictures
// are 300 x 150 pixels of noise, about 130 KB each.
//  - the real designer window (F_CreaModulo, 1280 x 900, offscreen): the toolbar's "Apri" until the
//    objects are created and the window has painted them (every paint the opening asked for is over);
//  - the commands alone on the tests' stand-in for the window (real layout objects on a plain widget):
//    opening and saving, the pictures' files present and gone (then the designer shows the copies the
//    layout carries).
//
// Prints the median and the slowest of 15 of each.
//
// Target: opening and saving each under 50 ms (median).
//
// Usage: bench_designer

#include "designer/PaginaFinta.h"

#include "designer/FileDesigner.h"
#include "designer/FrmCreaModulo.h"
#include "designer/OggettiDesigner.h"
#include "model/StatoCondiviso.h"
#include "print/LumoPrint.h"
#include "print/Stampanti.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include "DipintiBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace FormaModulo;

constexpr double ObiettivoMs = 50;

struct Tempi
{
    double mediana = 0, massimo = 0;
};

template <typename F>
Tempi misura(int volte, F&& passo)
{
    std::vector<double> ms;
    for (int i = 0; i < volte; ++i) {
        QElapsedTimer t;
        t.start();
        passo();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

using bench::ContaDipinti;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    platform::ProgramFolder::setPath(cartella.path());
    platform::RecordingMessenger messaggi;

    PaginaFinta pagina(200, 150);
    OggettiDesigner oggetti(pagina);
    FileDesigner files(pagina, oggetti);
    QStringList immagini;
    for (int i = 0; i < 5; ++i) {
        QImage img(300, 150, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, QRandomGenerator::global()->generate());
        const QString file = cartella.filePath(QStringLiteral("foto%1.png").arg(i));
        img.save(file);
        immagini << file;
    }
    for (int i = 0; i < 200; ++i) {
        const float x = float(i % 20) * 9, y = float(i / 20) * 14;
        switch (i % 8) {
        case 0:
        case 1:
        case 2: {
            pagina.dialoghi.caption = QStringLiteral("Campo %1 <%2>").arg(i).arg(i % 100, 2, 10, QLatin1Char('0'));
            oggetti.AddShape(i % 3 == 2 ? TestoVerticale : Testo)->setBox(x, y, 1, 1);
            break;
        }
        case 3:
            pagina.dialoghi.caption = i % 2 ? QStringLiteral("<BC212030><00>") : QStringLiteral("<BC061520><02>");
            oggetti.AddShape(Testo)->setLeft(x);
            break;
        case 4:
            if (i / 8 < 5) {
                pagina.dialoghi.file = {immagini[i / 8]};
                oggetti.AddShape(Immagine)->setBox(x, y, 20, 10);
                break;
            }
            [[fallthrough]];
        default:
            oggetti.AddShape(i % 8 == 5 ? Rettangolo : i % 8 == 6 ? LineaOrizzontale : Cerchio)->setLeft(x);
            break;
        }
    }
    pagina.dialoghi.caption.reset();
    const QString file = cartella.filePath(QStringLiteral("grande.lpp"));
    pagina.dialoghi.file = {file};
    files.SalvaConNome();
    std::printf("Modulo: %d oggetti, %d immagini, %lld byte\n", pagina.NumObj(), pagina.NumObjImage(),
                static_cast<long long>(QFile(file).size()));

    bool riuscito = true;
    {
        // The real window, as the engine opens it (its printer a PDF printer with A4 paper).
        QFile::copy(QStringLiteral(STIVORA_SOURCE_DIR "/data/codvar.txt"),
                    cartella.filePath(QStringLiteral("codvar.txt")));
        QFile::copy(QStringLiteral(STIVORA_SOURCE_DIR "/data/init.set"), cartella.filePath(QStringLiteral("init.set")));
        Percorsi().IniFile = cartella.filePath(QStringLiteral("init.set"));
        const QString nomeStampante = QStringLiteral("Ufficio A4 bench");
        Stampanti::DefinisciStampantePdf(nomeStampante, QPageSize(QPageSize::A4), {}, 203);
        Impostazioni().StampanteEtichette = nomeStampante;
        LumoPrint motore;
        DialoghiFinti dialoghi;
        FrmCreaModulo finestra;
        finestra.setDialoghi(&dialoghi);
        finestra.resize(1280, 900);
        finestra.Init(motore);
        finestra.show();
        QApplication::processEvents();
        ContaDipinti conta;
        app.installEventFilter(&conta);
        int oggetti = 0;
        const Tempi apertura = misura(15, [&] {
            dialoghi.file = {file};
            conta.dipinti = 0;
            finestra.ButtonClick(QStringLiteral("Apri"));
            bench::finoAiDipintiFatti(conta, true);
            oggetti = finestra.NumObj();
        });
        app.removeEventFilter(&conta);
        std::printf("Finestra del designer: apertura con oggetti creati e dipinti %.2f ms (max %.2f), %d oggetti, "
                    "%d dipinti (obiettivo mediana %.0f ms: %s)\n",
                    apertura.mediana, apertura.massimo, oggetti, conta.dipinti, ObiettivoMs,
                    apertura.mediana < ObiettivoMs ? "raggiunto" : "NON raggiunto");
        riuscito = riuscito && apertura.mediana < ObiettivoMs && oggetti == 200;
        finestra.ImpostaModificato(false);
        finestra.hide();
        Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
        Stampanti::RimuoviStampantiDefinite();
    }
    for (bool fileImmagini : {true, false}) {
        if (!fileImmagini)
            for (const QString& f : immagini)
                QFile::remove(f);
        const Tempi apertura = misura(15, [&] {
            pagina.dialoghi.file = {file};
            files.ApriFileRpt();
        });
        const Tempi salvataggio = misura(15, [&] { files.ExpCodeSuFile(file, true); });
        std::printf("Comandi sul sostituto della finestra, %s: apertura %.2f ms (max %.2f), salvataggio %.2f ms "
                    "(max %.2f) (obiettivo mediane %.0f ms: %s)\n",
                    fileImmagini ? "immagini presenti" : "immagini dal modulo", apertura.mediana, apertura.massimo,
                    salvataggio.mediana, salvataggio.massimo, ObiettivoMs,
                    apertura.mediana < ObiettivoMs && salvataggio.mediana < ObiettivoMs ? "raggiunto"
                                                                                        : "NON raggiunto");
        riuscito = riuscito && apertura.mediana < ObiettivoMs && salvataggio.mediana < ObiettivoMs
                   && pagina.NumObj() == 200;
    }
    if (!messaggi.messages.isEmpty())
        std::printf("Messaggi: %s\n", qPrintable(messaggi.messages.first().text));
    std::printf("Obiettivo (apertura e salvataggio sotto %.0f ms): %s\n", ObiettivoMs,
                riuscito ? "raggiunto" : "NON raggiunto");
    return riuscito ? 0 : 1;
}
