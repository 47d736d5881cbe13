-- The agenda: the rest of the event columns, and the tasks passed between
-- users (one derivation per event and receiving user, with the history of
-- its answers). Deleting an event deletes its derivations and their history
-- in the same transaction; the keys make a forgotten child refuse the delete
-- instead of leaving orphans behind.

ALTER TABLE Eventos ADD COLUMN hora VARCHAR(5);
ALTER TABLE Eventos ADD COLUMN descripcion VARCHAR(100);
ALTER TABLE Eventos ADD COLUMN idInmueble INTEGER;
ALTER TABLE Eventos ADD COLUMN idAlquiler INTEGER;
ALTER TABLE Eventos ADD COLUMN idEstado INTEGER DEFAULT 1;
ALTER TABLE Eventos ADD COLUMN detalle TEXT;
ALTER TABLE Eventos ADD COLUMN fechaAlta DATE;
ALTER TABLE Eventos ADD COLUMN fechaMod DATE;
ALTER TABLE Eventos ADD COLUMN estado VARCHAR(1);

-- The day, week and overdue views read by user and date; the general view
-- and the finish of overdue events by state and date.
CREATE INDEX IX_Eventos_EmpresaUsuarioFecha ON Eventos(idEmpresa, idUsuario, fecha);
CREATE INDEX IX_Eventos_EmpresaEstadoFecha ON Eventos(idEmpresa, idEstado, fecha);
CREATE INDEX IX_Eventos_Inmueble ON Eventos(idInmueble);

CREATE TABLE DerivacionesEventos (
  idDerivacion IDENTIDAD,
  idEvento INTEGER NOT NULL REFERENCES Eventos(idEvento),
  fecha DATE,
  idResponsable INTEGER REFERENCES Usuarios(idUsuario),
  idEstado INTEGER,
  recibirRta SMALLINT DEFAULT 0,
  fechaRta DATE,
  respuesta TEXT,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  idUsuario INTEGER REFERENCES Usuarios(idUsuario),
  fechaAlta DATE,
  fechaMod DATE,
  estado VARCHAR(1)
);
CREATE INDEX IX_DerivacionesEventos_Evento ON DerivacionesEventos(idEvento);
CREATE INDEX IX_DerivacionesEventos_Usuario ON DerivacionesEventos(idUsuario, fecha);
CREATE INDEX IX_DerivacionesEventos_Responsable ON DerivacionesEventos(idResponsable, fecha);

CREATE TABLE DerivacionesEventosDet (
  idDerivacionDet IDENTIDAD,
  idDerivacion INTEGER NOT NULL REFERENCES DerivacionesEventos(idDerivacion),
  fecha DATE,
  mensaje TEXT,
  idEstado INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  idUsuario INTEGER REFERENCES Usuarios(idUsuario),
  fechaAlta DATE,
  fechaMod DATE,
  estado VARCHAR(1)
);
CREATE INDEX IX_DerivacionesEventosDet_Derivacion ON DerivacionesEventosDet(idDerivacion);

-- Each agency reaches only its own rows on the shared server.
AISLAR DerivacionesEventos;
AISLAR DerivacionesEventosDet;
