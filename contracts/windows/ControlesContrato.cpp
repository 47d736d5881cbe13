/*
 * Looks the typed code up directly first and opens the property picker only when that lookup finds
 * nothing. The picker starts from the same state and deal, so both routes apply the same limits. A
 * code refused for lacking the deal's operation never reaches the picker.
 */
#include "contracts/windows/ControlesContrato.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "session/Globales.h"
#include "clients/rules/BuscarInmueble.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"

TInicioBuscarInmueble ControlesContrato::SelectorDelTrato(BuscarInmueble::TTrato trato, int idEstado, bool soloDisponibles)
{
    TInicioBuscarInmueble inicio{.idEstado = idEstado, .soloVenta = BuscarInmueble::SoloVentaEnSelector(trato),
                                 .soloDisponibles = soloDisponibles};
    // -1 means the deal names no operation; idOperacion then keeps its default instead of
    // receiving -1.
    if (const int op = BuscarInmueble::OperacionDelSelector(trato); op != -1) inicio.idOperacion = op;
    return inicio;
}

int ControlesContrato::InmueblePorCodigo(QWidget *padre, QChar modo, const QString &codigo, int idEstado, BuscarInmueble::TTrato trato)
{
    // A contract takes the code exactly as typed.
    BuscarInmueble::TBusquedaPorCodigo b;
    b.idEstado = idEstado;
    b.soloExacto = true;
    b.trato = trato;
    const auto r = BuscarInmueble::PorCodigo(codigo, b);
    if (r.encontrado) return r.idInmueble;
    if (r.sinOperacion) {
        // Without the operation the dialog has no terms to copy: refused
        // now rather than by the save.
        Mensajes::Advertencia(BuscarInmueble::MensajeSinOperacion(codigo, trato));
        return 0;
    }
    // Only mode 'A' limits the picker to available properties; every other mode passes false.
    TInicioBuscarInmueble inicio = SelectorDelTrato(trato, idEstado, modo == u'A');
    inicio.codigo = codigo;
    const auto elegido = RegistroVentanas::AbrirDialogo(DialogosClientes::BuscarInmueble, padre, inicio);
    return elegido ? elegido->idInmueble : 0;
}
