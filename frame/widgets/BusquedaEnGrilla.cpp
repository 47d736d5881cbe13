/*
 * Builds the search dialog and passes its field and text to the window it serves. Typing or
 * choosing a field leads to MEPatronChange and the Buscar action to ABuscarExecute; here the first
 * does nothing and the second accepts the dialog, and subclasses override both to filter through
 * Buscar. The list is only pointed to, and Buscar does nothing until SetListado has given one.
 */
#include "widgets/LargoTexto.h"
#include "widgets/BusquedaEnGrilla.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/Teclado.h"
#include "widgets/ZupelControles.h"
#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QToolBar>

TFBusquedaEnGrilla::TFBusquedaEnGrilla(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Buscar Registro"));
    TBBotones->setVisible(false);
    Escritura::NoEscribe(AAceptar); // searches the list it serves
    CDSCamposDeBusqueda = new QStandardItemModel(0, 2, this);
    auto *g = new QGridLayout(Cuerpo());
    g->addWidget(new QLabel(QStringLiteral("Buscar en:"), Cuerpo()), 0, 0);
    DBMLCamposDeBusqueda = new TDBZupelLookupComboBox(Cuerpo());
    // Column 0 is the field name the program works with, column 1 the description the user reads.
    DBMLCamposDeBusqueda->SetLista(CDSCamposDeBusqueda, 0, 1);
    g->addWidget(DBMLCamposDeBusqueda, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Texto a Buscar:"), Cuerpo()), 2, 0);
    MEPatron = new TZupelEdit(Cuerpo());
    LimitarTexto(MEPatron, 0); // a text searched for, stored nowhere
    // Enter belongs to the Buscar action here, not to the next field.
    Teclado::SetTag(MEPatron, 1);
    g->addWidget(MEPatron, 3, 0);
    TB_Buscar = new QToolBar(Cuerpo());
    TB_Buscar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ABuscar = new QAction(QStringLiteral("Buscar"), this);
    ABuscar->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    ABuscar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Added to the dialog as well as the toolbar, so Enter still works when the toolbar is hidden
    // below.
    addAction(ABuscar);
    TB_Buscar->addAction(ABuscar);
    g->addWidget(TB_Buscar, 3, 1);
    const bool conClic = OpcionesEmpresa.buscarConClic;
    TB_Buscar->setVisible(conClic);
    // The text box takes up the room the hidden button leaves.
    MEPatron->setFixedWidth(conClic ? 344 : 405);
    connect(ABuscar, &QAction::triggered, this, [this] { ABuscarExecute(); });
    connect(MEPatron, &QLineEdit::textChanged, this, [this] { MEPatronChange(); });
    // The activated signal comes from the user's choice only, so selecting a field from code does
    // not start a search.
    connect(DBMLCamposDeBusqueda, &QComboBox::activated, this, [this] { MEPatronChange(); });
}

void TFBusquedaEnGrilla::showEvent(QShowEvent *e)
{
    TFDialogoBaseMDI::showEvent(e);
    // Set at the first show and never cleared; a text preset before that does not filter the list,
    // and isVisible in BuscaAlEscribir covers a dialog hidden later.
    m_listo = true;
    MEPatron->setFocus();
}

void TFBusquedaEnGrilla::SetPatronBusqueda(const QString &patron) { MEPatron->setText(patron); }

void TFBusquedaEnGrilla::SetCampoBusqueda(const QString &campo) { DBMLCamposDeBusqueda->SetValor(campo.isEmpty() ? QVariant() : campo); }

void TFBusquedaEnGrilla::AgregarCampoBusqueda(const QString &campo, const QString &descripcion)
{
    CDSCamposDeBusqueda->appendRow({new QStandardItem(campo), new QStandardItem(descripcion)});
}

void TFBusquedaEnGrilla::CargarCamposBusqueda(const QStringList &campos, const QStringList &descripciones)
{
    // A missing description becomes an empty text, because value() tolerates an index past the
    // end.
    for (qsizetype i = 0; i < campos.size(); ++i) AgregarCampoBusqueda(campos[i], descripciones.value(i));
}

QString TFBusquedaEnGrilla::CampoSeleccionado() const { return DBMLCamposDeBusqueda->Valor().toString(); }
QString TFBusquedaEnGrilla::Patron() const { return MEPatron->text().trimmed(); }

void TFBusquedaEnGrilla::MEPatronChange() {}
void TFBusquedaEnGrilla::ABuscarExecute() { accept(); }

bool TFBusquedaEnGrilla::BuscaAlEscribir() const { return !OpcionesEmpresa.buscarConClic && m_listo && isVisible(); }

void TFBusquedaEnGrilla::Buscar()
{
    if (!m_lista) return;
    // Text and field are both handed over before the filter is applied, so the list never filters
    // with one new and one old.
    m_lista->SetPatronBusqueda(Patron());
    m_lista->SetCampoBusqueda(CampoSeleccionado());
    m_lista->AplicarFiltro();
}
