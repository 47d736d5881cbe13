-- Free messages printed on receipts. idInquilino / idPropietario: -1 every
-- tenant (owner), a person id only that one, null never on that side's
-- receipts (no foreign key because of -1). idTipoInmueble -1: every type.
CREATE TABLE MensajesEnRecibos (
  idMensajeRecibo IDENTIDAD,
  mensaje VARCHAR(255) NOT NULL,
  idInquilino INTEGER,
  idPropietario INTEGER,
  idTipoInmueble INTEGER DEFAULT -1,
  activo SMALLINT DEFAULT 1,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_MensajesEnRecibos_Activo ON MensajesEnRecibos(idEmpresa, activo);

-- Each agency reaches only its own rows on the shared server.
AISLAR MensajesEnRecibos;
