#include "contracts/windows/ControlesContrato.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "session/Globales.h"
#include "clients/rules/BuscarInmueble.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include <QLocale>

TZupelFloatEdit *ControlesContrato::Importe(QWidget *padre, bool negativos)
{
    auto *e = new TZupelFloatEdit(padre);
    e->SetDigits(2);
    e->SetMin(negativos ? -TFloatEdit::ImporteMaximo : 0);
    return e;
}

void ControlesContrato::PonerImporte(TZupelFloatEdit *e, Currency c)
{
    // The stored four decimals are shown with the decimals the control
    // admits: zeros beyond them are dropped, any other figure stays (and the
    // control then refuses it rather than rounding money silently).
    QString t = c.ToString();
    if (const qsizetype punto = t.indexOf(u'.'); punto >= 0) {
        const qsizetype minimo = punto + 1 + e->Digits();
        while (t.size() > minimo && t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    e->setText(t.replace(u'.', QLocale().decimalPoint()));
}

TInicioBuscarInmueble ControlesContrato::SelectorDelTrato(BuscarInmueble::TTrato trato, int idEstado, bool soloDisponibles)
{
    TInicioBuscarInmueble inicio{.idEstado = idEstado, .soloVenta = BuscarInmueble::SoloVentaEnSelector(trato),
                                 .soloDisponibles = soloDisponibles};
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
    TInicioBuscarInmueble inicio = SelectorDelTrato(trato, idEstado, modo == u'A');
    inicio.codigo = codigo;
    const auto elegido = RegistroVentanas::AbrirDialogo(DialogosClientes::BuscarInmueble, padre, inicio);
    return elegido ? elegido->idInmueble : 0;
}
