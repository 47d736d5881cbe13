-- Temporary rentals: stays of some nights charged by the day, with their
-- payments and additional services. They never change the property's state.
-- The property list's step made an empty stand-in with the property column
-- only; the register replaces it.
DROP TABLE IF EXISTS AlquilerTemporalEnc;
CREATE TABLE AlquilerTemporalEnc (
  idAlquiler IDENTIDAD,
  idInmueble INTEGER NOT NULL REFERENCES Inmuebles(idInmueble),
  idInquilino INTEGER NOT NULL REFERENCES Personas(idPersona),
  idPropietario INTEGER REFERENCES Personas(idPersona),
  idEstado INTEGER,
  fechaUltimoEstado DATE,
  fechaReserva DATE,
  fechaInicio DATE,
  fechaFin DATE,
  horaInicio VARCHAR(5),
  horaFin VARCHAR(5),
  precioDia NUMERIC(19,4),
  idMoneda INTEGER REFERENCES Monedas(idMoneda),
  porcComisionInmo NUMERIC(19,4),
  cantOcupantes INTEGER,
  cantMayores INTEGER,
  cantMenores INTEGER,
  obs TEXT,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
-- The list reads the company's stays whose entry falls in a date window.
CREATE INDEX IX_AlquilerTemporalEnc_Inicio ON AlquilerTemporalEnc(idEmpresa, fechaInicio);

-- Payments received; the cash book reads monto x comision / 100 as the
-- agency's income from each one.
CREATE TABLE AlquilerTemporalDet (
  idDetalle IDENTIDAD,
  idAlquilerTmp INTEGER NOT NULL REFERENCES AlquilerTemporalEnc(idAlquiler),
  fecha DATE,
  hora VARCHAR(5),
  descripcion VARCHAR(100),
  monto NUMERIC(19,4),
  liquidar SMALLINT DEFAULT 0,
  comision NUMERIC(19,4),
  idLiquidacion INTEGER,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  estado VARCHAR(1)
);
CREATE INDEX IX_AlquilerTemporalDet_Alquiler ON AlquilerTemporalDet(idAlquilerTmp);

CREATE TABLE AlquilerTemporalExtras (
  idDetalle IDENTIDAD,
  idAlquilerTmp INTEGER NOT NULL REFERENCES AlquilerTemporalEnc(idAlquiler),
  descripcion VARCHAR(100),
  monto NUMERIC(19,4),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  estado VARCHAR(1)
);
CREATE INDEX IX_AlquilerTemporalExtras_Alquiler ON AlquilerTemporalExtras(idAlquilerTmp);

-- Each agency reaches only its own rows on the shared server.
AISLAR AlquilerTemporalEnc;
AISLAR AlquilerTemporalDet POR idAlquilerTmp EN AlquilerTemporalEnc(idAlquiler);
AISLAR AlquilerTemporalExtras POR idAlquilerTmp EN AlquilerTemporalEnc(idAlquiler);
