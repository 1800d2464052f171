// The layout designer's files: a layout of 200 objects (shapes, lines, texts with slots, barcodes and 5
// embedded pictures) opened onto the page and saved again through the designer's commands, on the tests'
// stand-in for the designer window (real layout objects on a plain widget, offscreen). The pictures are
// 300 x 150 pixels of noise, about 130 KB each.
//
// Prints the median and the slowest of 15 openings and 15 saves, the pictures' files present and gone
// (then the designer shows the copies the layout carries).
//
// Target: opening and saving each under 50 ms (median).
//
// Usage: bench_designer

#include "designer/PaginaFinta.h"

#include "designer/ComandiDesigner.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace FormaModulo;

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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    platform::ProgramFolder::setPath(cartella.path());
    platform::RecordingMessenger messaggi;

    PaginaFinta pagina(200, 150);
    ComandiDesigner comandi(pagina);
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
            comandi.AddShape(i % 3 == 2 ? TestoVerticale : Testo)->setBox(x, y, 1, 1);
            break;
        }
        case 3:
            pagina.dialoghi.caption = i % 2 ? QStringLiteral("<BC212030><00>") : QStringLiteral("<BC061520><02>");
            comandi.AddShape(Testo)->setLeft(x);
            break;
        case 4:
            if (i / 8 < 5) {
                pagina.dialoghi.file = {immagini[i / 8]};
                comandi.AddShape(Immagine)->setBox(x, y, 20, 10);
                break;
            }
            [[fallthrough]];
        default:
            comandi.AddShape(i % 8 == 5 ? Rettangolo : i % 8 == 6 ? LineaOrizzontale : Cerchio)->setLeft(x);
            break;
        }
    }
    pagina.dialoghi.caption.reset();
    const QString file = cartella.filePath(QStringLiteral("grande.lpp"));
    pagina.dialoghi.file = {file};
    comandi.SalvaConNome();
    std::printf("Modulo: %d oggetti, %d immagini, %lld byte\n", pagina.NumObj(), pagina.NumObjImage(),
                static_cast<long long>(QFile(file).size()));

    bool riuscito = true;
    for (bool fileImmagini : {true, false}) {
        if (!fileImmagini)
            for (const QString& f : immagini)
                QFile::remove(f);
        const Tempi apertura = misura(15, [&] {
            pagina.dialoghi.file = {file};
            comandi.ApriFileRpt();
        });
        const Tempi salvataggio = misura(15, [&] { comandi.ExpCodeSuFile(file, true); });
        std::printf("%s: apertura %.2f ms (max %.2f), salvataggio %.2f ms (max %.2f)\n",
                    fileImmagini ? "Immagini presenti" : "Immagini dal modulo", apertura.mediana, apertura.massimo,
                    salvataggio.mediana, salvataggio.massimo);
        riuscito = riuscito && apertura.mediana < 50 && salvataggio.mediana < 50 && pagina.NumObj() == 200;
    }
    if (!messaggi.messages.isEmpty())
        std::printf("Messaggi: %s\n", qPrintable(messaggi.messages.first().text));
    std::printf("Obiettivo (apertura e salvataggio sotto 50 ms): %s\n", riuscito ? "raggiunto" : "NON raggiunto");
    return riuscito ? 0 : 1;
}
