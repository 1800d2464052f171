#pragma once
// The main window's product grid: the product table's columns (model/GrigliaProdotti.h) as the main
// window keeps them. A resize writes only Col0 to Col12 (the product grid writes up to Col20), and the
// width box stands in the main window's frame: 120 twips right of the grid's own place, 620 from the top.

#include "model/GrigliaProdotti.h"

DefinizioneGriglia DefinizioneGrigliaMain();
