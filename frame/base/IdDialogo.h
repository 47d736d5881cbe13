#pragma once
// The typed name of a dialog that one subsystem opens in another through the
// window registry (windows/RegistroVentanas.h): the window's class name, the
// start values it takes (TInicio) and the answer it gives when the user
// accepts (TRespuesta). Each subsystem declares its ids on its rules side
// (clients/rules/Dialogos.h, contracts/rules/Dialogos.h) as named constants:
//
//   inline constexpr TIdDialogo<TInicioBuscarInmueble, TRespuestaBuscarInmueble>
//       BuscarInmueble{"TFBuscarInmueble"};
//
// A dialog that answers nothing but "accepted" answers TSinDatos.
#include <QString>

struct TSinDatos {};

template <class TInicio, class TRespuesta> struct TIdDialogo {
    using Inicio = TInicio;
    using Respuesta = TRespuesta;
    const char *clase;
    QString Clase() const { return QString::fromLatin1(clase); }
};
