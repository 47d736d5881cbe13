#pragma once
// TLineasPagoAlquiler: the lines of the tenant payment beyond the rent. The
// month's own lines, added when it is opened: the property's fixed expenses,
// and the proportional discounts of a price step, the first month, the
// contract's end month and a rescission taking effect (each in cents, as the
// generic expense "F"). And the lines the user adds, changes or removes, or
// the late interest carried to the owner's settlement; each such edit
// recomputes the interest and the total.
#include "collections/rules/ImportesPagoAlquiler.h"
#include <QString>

class TLineasPagoAlquiler : public TImportesPagoAlquiler {
public:
    // A line the user adds or edits ("Trasladar" checked: a line with generic
    // expense "H" and the four flags; otherwise a plain line).
    struct TLineaUsuario {
        QString descripcion;
        Currency monto;
        bool trasladar = false;
        bool entregaPagoAlProp = false, trasladaMontoAFactura = false, incluirEnComision = false;
        bool excluirDeImpresion = false;
    };
    void AgregarLinea(const TLineaUsuario &l);
    void ModificarLinea(int fila, const TLineaUsuario &l);
    void EliminarLinea(int fila);
    // The late interest carried to the owner's settlement as an "MO" line.
    void TrasladarMora(const TLineaUsuario &l);

    // ---- The month's lines (public for their tests) ----
    // Each answers the notice to show, if any.
    QString AgregarLineaAjuste();
    void AgregarLineaPrimerMes();
    void AgregarLineaFinContrato();
    QString AgregarLineaRescision();
    bool EfectivizaRescision() const { return m_efectivizaRescision; }
    static inline const QString AvisoRescision = QStringLiteral("Atención! este mes se efectiviza la rescisión del contrato");

protected:
    using TImportesPagoAlquiler::TImportesPagoAlquiler;
    // The month's lines gone, and the fixed expenses of the month or range back.
    void RecargarGastosFijos();
    // The rent after discounts of the month being opened, before its
    // proportional lines: the instalment's rent (a stored payment's own).
    void FijarAlquilerDelMes();

    bool m_efectivizaRescision = false;

private:
    Currency AlquilerMasGastos() const;
    void AgregarLineaF(const QString &descripcion, Currency monto);
};
