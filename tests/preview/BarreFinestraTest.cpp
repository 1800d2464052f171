// Where the preview and the designer open: over the station's main window, even when the window that
// opens them is a dialog of the main window; and maximised over the screen's available area, also where
// no window manager applies the state.
#include "preview/BarreFinestra.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <gtest/gtest.h>

TEST(BarreFinestra, AWindowOpensOverTheMainWindowBehindItsOwner)
{
    QWidget principale;
    principale.setGeometry(30, 40, 1000, 700);
    QDialog proprieta(&principale); // the properties dialog, owned by the main window
    proprieta.setGeometry(300, 150, 482, 483);
    QDialog interna(&proprieta);
    EXPECT_EQ(FinestraPrincipale(&interna), &principale);
    EXPECT_EQ(FinestraPrincipale(&principale), &principale);
    EXPECT_EQ(FinestraPrincipale(nullptr), nullptr);

    QDialog finestra(&proprieta);
    ColonnaFinestra(finestra, &proprieta);
    EXPECT_EQ(finestra.geometry(), principale.geometry());
    QDialog senza;
    ColonnaFinestra(senza, nullptr);
    EXPECT_EQ(senza.size(), QSize(1024, 700));

    ApriMassimizzata(finestra);
    EXPECT_TRUE(finestra.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(finestra.geometry(), finestra.screen()->availableGeometry());
    finestra.show();
    QApplication::processEvents();
    EXPECT_EQ(finestra.frameGeometry(), finestra.screen()->availableGeometry());
    EXPECT_TRUE(finestra.windowState() & Qt::WindowMaximized);
}
