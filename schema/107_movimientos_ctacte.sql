-- Current-account movements of a person ('E' credit, any other kind a
-- debit), per contract (-1: none) or per condominium.
CREATE TABLE MovimientosCtaCte (
  idMovimiento IDENTIDAD,
  tipo VARCHAR(1) NOT NULL,
  idPersona INTEGER NOT NULL REFERENCES Personas(idPersona),
  idAlquiler INTEGER,
  idConsorcio INTEGER,
  fecha DATE,
  concepto VARCHAR(255),
  monto NUMERIC(19,4),
  idPagoAlquiler INTEGER,
  idMoneda INTEGER,
  idLiquidacionCO INTEGER,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_MovimientosCtaCte_Alquiler ON MovimientosCtaCte(idPersona, idAlquiler);
CREATE INDEX IX_MovimientosCtaCte_Consorcio ON MovimientosCtaCte(idPersona, idConsorcio);

-- Each agency reaches only its own rows on the shared server.
AISLAR MovimientosCtaCte;
