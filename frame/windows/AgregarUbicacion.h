#pragma once
#include "base/CapaVentanas.h"
// Adding a province, locality or neighbourhood from the address fields of a
// dialog: the add dialog under the parent the user chose (refused with a
// message when there is none); on OK the lookup of that level in TDM is
// reopened, ok is true and the new id is returned.
class TDM;

void AgregarProvincia(TDM &dm, int idPais, bool &ok, int &idProvincia);
void AgregarLocalidad(TDM &dm, int idProvincia, bool &ok, int &idLocalidad);
void AgregarBarrio(TDM &dm, int idLocalidad, bool &ok, int &idBarrio);
