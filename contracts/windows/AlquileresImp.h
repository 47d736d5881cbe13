#pragma once
// TFAlquileresImp: the printed contract list, landscape A4: one line per
// contract as the list reads it and, when asked, the contract's payments
// under it (their heading printed even for a contract without payments),
// each payment's month, balance (with its late interest to the listing's
// date) and owner's payment read as the list window shows them
// (Alquileres::TextoDePago). Long texts wrap and their row grows; figures
// keep one line. The rows and payments come from the listing's reading, a
// chunk of contracts at a time as the pages are laid out.
#include "base/CapaVentanas.h"
#include "report/BaseImpInformes.h"
#include "contracts/rules/Alquileres.h"
#include <memory>

class TFAlquileresImp : public TQBaseImpInformes {
public:
    TFAlquileresImp(std::unique_ptr<Alquileres::TLecturaListado> lectura, const QDate &hoy);

    // The payments heading and lines print only when asked.
    void SetDetalleDePagos(bool incluir);
    // The company's name, phones and e-mail in the footer.
    void SetEmpresa(const QString &nombre, const QString &telefonos, const QString &email);

private:
    void ArmarContratos();
    void ArmarPagos();
    void ArmarPie();

    std::unique_ptr<Alquileres::TLecturaListado> m_lectura;
    QDate m_hoy;
};
