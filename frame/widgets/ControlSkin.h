#pragma once
// The colour scheme: a few process-wide colours read from the section
// Sesion::SeccionSkin ("gris") of "Zupel_SKC.INI" beside the program, and
// painted on every window of the tree when it first shows, together with the
// Enter-as-Tab wiring of its edit controls. This unit installs itself as the
// root window's scheme hook (ControlSkin::SetAplicador, FormBase.h).
#include "base/CapaVentanas.h"
#include "widgets/FormBase.h"
#include "widgets/EsquemaColores.h"

class TDBSortGrid;

namespace ControlSkin {
// Reads the scheme from the program's folder. A missing file or section is
// no failure (every key takes its default). A value that is not a colour
// stops the reading, shows "No se pudo cargar el archivo de colores del
// sistema" and sets the failure colours; returns false then.
bool CargarEsquemaColores();
bool CargarEsquemaColores(const QString &archivo, const QString &seccion);

void AplicarEsquema(QWidget *ventana);
void DecorarControl(QWidget *control, QWidget *ventana);
void ColorearTituloOrden(TDBSortGrid *grilla);

// Makes sure the scheme hook of the root window is this unit's (the program
// and the tests call it; loading the scheme calls it too).
void Instalar();
}
