#pragma once
// The product logo of the splash and the main window: a loaded pallet beside the program's name.

#include <QPixmap>
#include <QSize>

QPixmap LogoProdotto(const QSize& dimensione);
