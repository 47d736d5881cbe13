#pragma once
// The rental, sales and condominium settings of the company's Parametros
// row, the receipt layouts the company can choose, and the computers allowed
// to log in for the company.
#include "session/DMParametros.h"

class TFDMParametrosProyecto : public TFDMParametros {
public:
    struct TFormato {
        int idFormato;
        QString descripcion;
    };
    struct TAcceso {
        int idMacPermitida;
        QString macPermitida;
        QString descripcion;
    };

    // Also opens the project columns, both layout lists and the computers.
    void Abrir() override;

    QVariantMap qParametrosProyecto;
    QList<TFormato> qFormatosImpPagosInq;
    QList<TFormato> qFormatosImpPagosProp;
    QList<TAcceso> qControlAccesosEmpresa;

    // Writes the project columns and the allowed computers inside the
    // caller's transaction. With comisionFacturable off the billable
    // percentage follows the commission. The receipt counters
    // (NumSucursalInq, NumReciboInq, NumSucursalProp, NumReciboProp, kept in
    // qParametrosProyecto with -1 for none) are written only when changed,
    // each over the value read at Abrir; a counter another user changed in
    // between raises EZupel with MensajeNumeracionCambiada and the caller
    // rolls the whole save back.
    void GuardarProyecto(bool comisionFacturable);
    static inline const QString MensajeNumeracionCambiada = QStringLiteral(
        "Otro usuario cambió la numeración de recibos mientras esta ventana estaba abierta. "
        "Cierre la ventana y vuelva a abrirla para ver los valores actuales.");

    // The allowed computers are edited in memory and written only with the
    // dialog's save, so a list that would lock this computer out can still
    // be dropped with Cancelar.
    void AbrirAccesos();
    // Both texts are required and the address must be a MAC (kept written
    // as "00-1A-2B-3C-4D-5E"): raises EZupel otherwise.
    void AgregarAcceso(const QString &mac, const QString &descripcion);
    // Takes out the row at that position of qControlAccesosEmpresa.
    void EliminarAcceso(int fila);
    bool AccesosCambiaron() const;
    // Whether the list lets in a computer with these addresses (an empty
    // list lets in every computer).
    bool AccesosIncluyen(const QStringList &macs) const;

    static const QStringList ColumnasProyecto;
    // Generic layouts plus the company's current one, by description.
    static QList<TFormato> LeerFormatos(const QString &tabla, int formatoActual);

private:
    void GuardarAccesos();
    QList<int> m_accesosQuitados;
    QVariantMap m_contadoresLeidos; // the counters as stored when opened (null stays null)
};
