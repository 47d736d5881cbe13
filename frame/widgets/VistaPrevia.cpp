/*
 * Shows the prepared pages of a document one at a time, with commands to turn pages, zoom, print
 * and save them as PDF. The page and zoom commands change m_pagina, m_ajuste or m_porcentaje and
 * then call Mostrar, which gets the scale from PxPorMm, brings the toolbar into line with that
 * state and draws the page. The window works on its own copy of the document, and
 * Impresion::VistaPrevia runs it modally until it is closed.
 */
#include "widgets/VistaPrevia.h"
#include "widgets/Escritura.h"
#include "widgets/Impresion.h"
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Must stay in ascending order: CambiarZoom searches it for the nearest step, and its first and
// last entries are the zoom limits.
const int Porcentajes[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
constexpr int PaginaCompleta = -1, AnchoDePagina = -2;
}

TFVistaPrevia::TFVistaPrevia(const TDocumentoImp &doc, QWidget *parent) : TFFormBase(parent), m_doc(doc)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowTitle(QStringLiteral("Vista previa"));
    SetTitulo(m_doc.titulo.isEmpty() ? QStringLiteral("Vista previa") : m_doc.titulo);
    resize(900, 700);

    m_barra = new QToolBar(this);
    m_barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    APrimera = Accion(QStringLiteral("Primera página"), QKeySequence(Qt::CTRL | Qt::Key_Home), QStyle::SP_MediaSkipBackward);
    AAnterior = Accion(QStringLiteral("Página anterior"), QKeySequence(Qt::Key_PageUp), QStyle::SP_MediaSeekBackward);
    m_spinPagina = new QSpinBox(this);
    m_spinPagina->setRange(1, std::max(1, m_doc.CantidadPaginas()));
    m_spinPagina->setToolTip(QStringLiteral("Página"));
    m_barra->addWidget(m_spinPagina);
    m_total = new QLabel(QStringLiteral(" de %1 ").arg(m_doc.CantidadPaginas()), this);
    m_barra->addWidget(m_total);
    ASiguiente = Accion(QStringLiteral("Página siguiente"), QKeySequence(Qt::Key_PageDown), QStyle::SP_MediaSeekForward);
    AUltima = Accion(QStringLiteral("Última página"), QKeySequence(Qt::CTRL | Qt::Key_End), QStyle::SP_MediaSkipForward);
    m_barra->addSeparator();
    AReducirZoom = Accion(QStringLiteral("Reducir Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    AReducirZoom->setIconText(QStringLiteral(" − "));
    m_zoom = new QComboBox(this);
    // Mostrar selects the two fitting modes by position, 0 and 1, so they must stay first and in
    // this order.
    m_zoom->addItem(QStringLiteral("Página completa"), PaginaCompleta);
    m_zoom->addItem(QStringLiteral("Ancho de página"), AnchoDePagina);
    for (int p : Porcentajes) m_zoom->addItem(QStringLiteral("%1%").arg(p), p);
    m_zoom->setCurrentIndex(1);
    m_barra->addWidget(m_zoom);
    AAumentarZoom = Accion(QStringLiteral("Aumentar Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    AAumentarZoom->setIconText(QStringLiteral(" + "));
    AAumentarZoom->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_barra->addSeparator();
    AImprimir = Accion(QStringLiteral("Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P));
    AGuardarPDF = Accion(QStringLiteral("Guardar como PDF"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Escritura::NoEscribe(AGuardarPDF); // a file
    m_barra->addSeparator();
    m_barra->addAction(ACerrar);

    m_hoja = new QLabel(this);
    m_hoja->setAlignment(Qt::AlignCenter);
    m_area = new QScrollArea(this);
    m_area->setWidget(m_hoja);
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setStyleSheet(QStringLiteral("QScrollArea { background: #808080; } QLabel { background: #808080; }"));

    auto *l = new QVBoxLayout(Cuerpo());
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_barra);
    l->addWidget(m_area, 1);

    connect(APrimera, &QAction::triggered, this, [this] { IrAPagina(0); });
    connect(AAnterior, &QAction::triggered, this, [this] { IrAPagina(m_pagina - 1); });
    connect(ASiguiente, &QAction::triggered, this, [this] { IrAPagina(m_pagina + 1); });
    connect(AUltima, &QAction::triggered, this, [this] { IrAPagina(m_doc.CantidadPaginas() - 1); });
    connect(m_spinPagina, &QSpinBox::valueChanged, this, [this](int v) { IrAPagina(v - 1); });
    connect(AReducirZoom, &QAction::triggered, this, [this] { CambiarZoom(-1); });
    connect(AAumentarZoom, &QAction::triggered, this, [this] { CambiarZoom(1); });
    // activated comes only from a choice by the user, so Mostrar can move the list without coming
    // back here.
    connect(m_zoom, &QComboBox::activated, this, [this](int i) {
        const int v = m_zoom->itemData(i).toInt();
        SetZoom(v == PaginaCompleta ? TAjuste::PaginaCompleta : v == AnchoDePagina ? TAjuste::AnchoDePagina : TAjuste::Porcentaje, v);
    });
    connect(AImprimir, &QAction::triggered, this, [this] { AImprimirExecute(); });
    connect(AGuardarPDF, &QAction::triggered, this, [this] { AGuardarPDFExecute(); });
    Mostrar();
}

// m_barra must exist before the first call, and the buttons appear in the order of the calls. The
// action is added to the window too, so its shortcut works with the focus anywhere inside it.
QAction *TFVistaPrevia::Accion(const QString &texto, const QKeySequence &tecla, int icono)
{
    auto *a = new QAction(texto, this);
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a->setToolTip(texto + QStringLiteral(" (") + tecla.toString(QKeySequence::NativeText) + QStringLiteral(")"));
    addAction(a);
    m_barra->addAction(a);
    if (icono >= 0) {
        // Page buttons show only their picture (the style's own); the text stays as the tip.
        a->setIcon(style()->standardIcon(QStyle::StandardPixmap(icono)));
        if (auto *b = qobject_cast<QToolButton *>(m_barra->widgetForAction(a))) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return a;
}

void TFVistaPrevia::FormShowPrimeraVez()
{
    TFFormBase::FormShowPrimeraVez();
    // The fitting scales depend on the size of the area, which can differ from what the
    // constructor measured before the layout was applied.
    Mostrar();
}

void TFVistaPrevia::resizeEvent(QResizeEvent *e)
{
    TFFormBase::resizeEvent(e);
    if (m_ajuste != TAjuste::Porcentaje) Mostrar();
}

void TFVistaPrevia::IrAPagina(int pagina)
{
    // Any number is brought into range: with 5 pages, 5 becomes 4 and -1 becomes 0. A document
    // without pages gives 0.
    pagina = std::clamp(pagina, 0, std::max(0, m_doc.CantidadPaginas() - 1));
    // Both must agree before the call is skipped; if only the box differs, Mostrar puts it back to
    // the current page.
    if (pagina == m_pagina && m_spinPagina->value() == pagina + 1) return;
    m_pagina = pagina;
    Mostrar();
    m_area->verticalScrollBar()->setValue(0);
}

void TFVistaPrevia::SetZoom(TAjuste ajuste, int porcentaje)
{
    m_ajuste = ajuste;
    // The fitting modes ignore the percentage passed; Mostrar works theirs out from the scale.
    if (ajuste == TAjuste::Porcentaje) m_porcentaje = std::clamp(porcentaje, Porcentajes[0], Porcentajes[std::size(Porcentajes) - 1]);
    Mostrar();
}

// Moves to the nearest listed step from the percentage in effect, which a fitting mode may leave
// between steps: from 109, up gives 125 and down gives 100. The result is a fixed percentage, so
// the fitting mode ends.
void TFVistaPrevia::CambiarZoom(int pasos)
{
    const int actual = Porcentaje();
    int nuevo = actual;
    if (pasos > 0) {
        for (int p : Porcentajes)
            if (p > actual) { nuevo = p; break; }
    } else {
        // No break here: the list ascends, so the last smaller entry is the nearest.
        for (int p : Porcentajes)
            if (p < actual) nuevo = p;
    }
    SetZoom(TAjuste::Porcentaje, nuevo);
}

// Gives logical pixels for each millimetre of paper. At 96 dpi the real size is about 3.78; a
// sheet 210 mm wide with 866 pixels free gives 866 / 210 = 4.12, which Mostrar turns into 109 %.
double TFVistaPrevia::PxPorMm() const
{
    const double real = logicalDpiX() / 25.4;
    const QSizeF mm = m_doc.TamanoMm();
    // The whole area, scroll bars or not, less the grey border around the sheet.
    const QSize vista = m_area->contentsRect().size() - QSize(18, 18);
    switch (m_ajuste) {
    case TAjuste::PaginaCompleta: return std::max(0.5, std::min(vista.width() / mm.width(), vista.height() / mm.height()));
    // Room for the vertical bar is set aside whether it shows or not, so its appearance does not
    // change the scale.
    case TAjuste::AnchoDePagina:
        return std::max(0.5, (vista.width() - m_area->verticalScrollBar()->sizeHint().width()) / mm.width());
    case TAjuste::Porcentaje: break;
    }
    return real * m_porcentaje / 100.0;
}

void TFVistaPrevia::Mostrar()
{
    const double k = PxPorMm();
    if (m_ajuste != TAjuste::Porcentaje) m_porcentaje = qRound(k / (logicalDpiX() / 25.4) * 100);
    const int indice = m_ajuste == TAjuste::PaginaCompleta ? 0 : m_ajuste == TAjuste::AnchoDePagina ? 1 : m_zoom->findData(m_porcentaje);
    if (indice >= 0) m_zoom->setCurrentIndex(indice);
    {
        // valueChanged would call IrAPagina again from inside this update.
        const QSignalBlocker b(m_spinPagina);
        m_spinPagina->setValue(m_pagina + 1);
    }
    const int n = m_doc.CantidadPaginas();
    APrimera->setEnabled(m_pagina > 0);
    AAnterior->setEnabled(m_pagina > 0);
    ASiguiente->setEnabled(m_pagina < n - 1);
    AUltima->setEnabled(m_pagina < n - 1);
    AReducirZoom->setEnabled(m_porcentaje > Porcentajes[0]);
    AAumentarZoom->setEnabled(m_porcentaje < Porcentajes[std::size(Porcentajes) - 1]);
    if (n == 0) return;
    const qreal dpr = devicePixelRatioF();
    // Drawn in device pixels and then marked with the ratio, so it keeps its logical size but uses
    // the full resolution: with k 4 and ratio 2, 210 mm become 1680 pixels shown as 840.
    QImage img = ImagenDePagina(m_doc, m_pagina, k * dpr);
    img.setDevicePixelRatio(dpr);
    m_hoja->setPixmap(QPixmap::fromImage(img));
    // The sheet with a grey border; the area centres it when it is smaller.
    m_hoja->resize((img.deviceIndependentSize() + QSizeF(16, 16)).toSize());
}

void TFVistaPrevia::AImprimirExecute()
{
    Impresion::ConAvisoDeError([this] { Impresion::ImprimirConDialogo(m_doc, this); });
}

void TFVistaPrevia::AGuardarPDFExecute()
{
    Impresion::ConAvisoDeError([this] { Impresion::GuardarComoPdf(m_doc); });
}

// exec returns when the window closes, so the window can live on the stack.
void Impresion::VistaPrevia(const TDocumentoImp &doc, QWidget *padre)
{
    TFVistaPrevia v(doc, padre);
    v.setWindowState(v.windowState() | Qt::WindowMaximized);
    v.exec();
}
