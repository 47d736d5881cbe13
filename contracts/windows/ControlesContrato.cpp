#include "contracts/windows/ControlesContrato.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "session/Globales.h"
#include "db/Consulta.h"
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

int ControlesContrato::InmueblePorCodigo(QWidget *padre, QChar modo, const QString &codigo, int idEstado)
{
    TConsulta q(QStringLiteral("SELECT idInmueble FROM Inmuebles WHERE codigo = :c AND idEmpresa = :e")
                + (idEstado >= 0 ? QStringLiteral(" AND idEstado = :s") : QString()));
    q.Bind(QStringLiteral("c"), codigo).Bind(QStringLiteral("e"), UsuarioActual.idEmpresa);
    if (idEstado >= 0) q.Bind(QStringLiteral("s"), idEstado);
    q.Exec();
    if (q.Next()) return q.Valor(0).toInt();
    const auto elegido = RegistroVentanas::AbrirDialogo(
        DialogosClientes::BuscarInmueble, padre, {.idEstado = idEstado, .codigo = codigo, .soloDisponibles = modo == u'A'});
    return elegido ? elegido->idInmueble : 0;
}
