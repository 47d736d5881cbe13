/*
 * Edits the filter for request follow-ups: a property, given by code or picked, and the user who
 * attends them. ECodigoInmExit is the centre of it, keeping m_inmueble, the id in m_filtros and
 * the description label in step with the typed code. Loading, picking and applying all pass
 * through it.
 */
#include "clients/windows/FiltrosSolicitudes.h"
#include "widgets/CombosCatalogo.h"
#include "session/Globales.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace {
const QString Puntos = QStringLiteral("..............................");
}

TFFiltrosSolicitudes::TFFiltrosSolicitudes(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FFiltrosSolicitudes"));
    SetTitulo(QStringLiteral("Buscar seguimientos de solicitudes"));
    setWindowTitle(Titulo());
    TBBotones->hide();
    auto *f = new QFormLayout(Cuerpo());
    auto *fila = new QHBoxLayout;
    ECodigoInm = new QLineEdit(Cuerpo());
    ECodigoInm->setMaxLength(6);
    connect(ECodigoInm, &QLineEdit::textEdited, this, [this](const QString &t) {
        // textEdited fires only for the user's typing, so this setText does not call the handler
        // again.
        if (t != t.toUpper()) ECodigoInm->setText(t.toUpper());
    });
    connect(ECodigoInm, &QLineEdit::editingFinished, this, [this] { ECodigoInmExit(); });
    BBuscarInmueble = new QToolButton(Cuerpo());
    BBuscarInmueble->setText(QStringLiteral("(F4)"));
    BBuscarInmueble->setShortcut(QKeySequence(Qt::Key_F4));
    connect(BBuscarInmueble, &QToolButton::clicked, this, [this] { ABuscarInmuebleExecute(); });
    LDescInmueble = new QLabel(Puntos, Cuerpo());
    fila->addWidget(ECodigoInm);
    fila->addWidget(BBuscarInmueble);
    fila->addWidget(LDescInmueble, 1);
    f->addRow(QStringLiteral("Inmueble:"), fila);
    DBLUsuarios = new QComboBox(Cuerpo());
    LlenarCombo(DBLUsuarios, Catalogos::Usuarios(), {{-1, QStringLiteral(" -- SIN ESPECIFICAR --")}});
    f->addRow(QStringLiteral("Atendido por:"), DBLUsuarios);
    auto *barra = new QToolBar(Cuerpo());
    connect(barra->addAction(QStringLiteral("Aplicar Filtros")), &QAction::triggered, this, [this] { AAplicarFiltrosExecute(); });
    f->addRow(barra);
}

void TFFiltrosSolicitudes::Inicializar(const TFiltrosSolicitudes &filtros)
{
    m_filtros = filtros;
    ECodigoInm->setText(filtros.codigoInmueble);
    const int i = DBLUsuarios->findData(filtros.idUsuarioSeguimiento);
    DBLUsuarios->setCurrentIndex(i >= 0 ? i : 0);
    // The property is loaded by id before ECodigoInmExit runs, so a code that matches it needs no
    // search and opens no picker.
    m_inmueble = ElegirInmueble::PorId(filtros.idInmueble);
    ECodigoInmExit();
}

void TFFiltrosSolicitudes::ECodigoInmExit()
{
    const QString codigo = ECodigoInm->text().trimmed();
    // An empty code clears the property. A code equal to the loaded one, ignoring case, keeps it,
    // so leaving the field twice does not search twice. Anything else is looked up, and that may
    // open the picker.
    if (codigo.isEmpty()) m_inmueble = {};
    else if (m_inmueble.id <= 0 || codigo.compare(m_inmueble.codigo, Qt::CaseInsensitive) != 0)
        m_inmueble = ElegirInmueble::PorCodigo(this, codigo, u'X');
    // The empty result has id 0, but the filter marks \"no property\" with -1, so it is converted
    // here.
    m_filtros.idInmueble = m_inmueble.id > 0 ? m_inmueble.id : -1;
    LDescInmueble->setText(m_inmueble.id > 0 ? m_inmueble.descripcion : Puntos);
}

void TFFiltrosSolicitudes::ABuscarInmuebleExecute()
{
    const TInmuebleElegido e = ElegirInmueble::Elegir(this);
    if (e.id <= 0) return;
    // Must be set before ECodigoInmExit, which then sees matching codes and only refreshes the
    // filter and the label.
    m_inmueble = e;
    ECodigoInm->setText(e.codigo);
    ECodigoInmExit();
}

void TFFiltrosSolicitudes::AAplicarFiltrosExecute()
{
    // A toolbar button may not take the focus from the edit, so a code just typed might not have
    // been resolved yet.
    ECodigoInmExit();
    m_filtros.codigoInmueble = ECodigoInm->text();
    m_filtros.idUsuarioSeguimiento = DBLUsuarios->currentData().toInt();
    accept();
}
