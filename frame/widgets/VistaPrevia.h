#pragma once
// The preview window of every printed layout: page navigation, zoom, print
// (with the print dialog) and save as PDF, all on the prepared pages.
#include "base/CapaVentanas.h"
#include "widgets/FormBase.h"
#include "report/Reporte.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolBar;

class TFVistaPrevia : public TFFormBase {
    Q_OBJECT
public:
    explicit TFVistaPrevia(const TDocumentoImp &doc, QWidget *parent = nullptr);

    QAction *APrimera;
    QAction *AAnterior;
    QAction *ASiguiente;
    QAction *AUltima;
    QAction *AReducirZoom;
    QAction *AAumentarZoom;
    QAction *AImprimir;
    QAction *AGuardarPDF;

    int PaginaActual() const { return m_pagina; } // 0-based
    void IrAPagina(int pagina);
    // Zoom: a percentage of the real size, or one of the fitting modes.
    enum class TAjuste { Porcentaje, PaginaCompleta, AnchoDePagina };
    void SetZoom(TAjuste ajuste, int porcentaje = 100);
    TAjuste Ajuste() const { return m_ajuste; }
    int Porcentaje() const { return m_porcentaje; } // the one in effect, also in fitting modes
    const TDocumentoImp &Documento() const { return m_doc; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void FormShowPrimeraVez() override;
    virtual void AImprimirExecute();
    virtual void AGuardarPDFExecute();

private:
    QAction *Accion(const QString &texto, const QKeySequence &tecla, int icono = -1);
    void Mostrar();
    void CambiarZoom(int pasos);
    double PxPorMm() const;

    TDocumentoImp m_doc;
    int m_pagina = 0;
    TAjuste m_ajuste = TAjuste::AnchoDePagina;
    int m_porcentaje = 100;
    QToolBar *m_barra;
    QSpinBox *m_spinPagina;
    QLabel *m_total;
    QComboBox *m_zoom;
    QScrollArea *m_area;
    QLabel *m_hoja;
};

namespace Impresion {
// The preview window, modal.
void VistaPrevia(const TDocumentoImp &doc, QWidget *padre = nullptr);
}
