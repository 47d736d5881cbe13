#include "contracts/windows/ControlesContrato.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "session/Globales.h"
#include "clients/rules/BuscarInmueble.h"
#include "widgets/ZupelFloatEdit.h"

TZupelFloatEdit *ControlesContrato::Importe(QWidget *padre, bool negativos)
{
    auto *e = new TZupelFloatEdit(padre);
    e->SetDigits(2);
    e->SetMin(negativos ? -TFloatEdit::ImporteMaximo : 0);
    return e;
}

void ControlesContrato::PonerImporte(TZupelFloatEdit *e, Currency c) { e->SetImporte(c); }

int ControlesContrato::InmueblePorCodigo(QWidget *padre, QChar modo, const QString &codigo, int idEstado)
{
    // A contract takes the code exactly as typed.
    BuscarInmueble::TBusquedaPorCodigo b;
    b.idEstado = idEstado;
    b.soloExacto = true;
    if (const auto r = BuscarInmueble::PorCodigo(codigo, b); r.encontrado) return r.idInmueble;
    const auto elegido = RegistroVentanas::AbrirDialogo(
        DialogosClientes::BuscarInmueble, padre, {.idEstado = idEstado, .codigo = codigo, .soloDisponibles = modo == u'A'});
    return elegido ? elegido->idInmueble : 0;
}
