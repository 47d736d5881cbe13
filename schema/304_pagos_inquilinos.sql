-- Tenant payments and scheduled tenant concepts: the columns the contract's
-- rules read; the collections add the rest.
-- A payment covers the instalments NroPago to NroPagoHasta (null for one);
-- pagado is 0 for a guaranteed month the tenant has not settled yet.
CREATE TABLE PagosAlquilerEnc (
  idPago IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  fecha DATE,
  NroPago INTEGER,
  NroPagoHasta INTEGER,
  NroMesPagado INTEGER,
  AnioPagado INTEGER,
  pagado SMALLINT DEFAULT 1,
  fechaProxVto DATE,
  idPagoApropietario INTEGER,
  numRecibo VARCHAR(13),
  total NUMERIC(19,4),
  saldoUsadoCtaCte NUMERIC(19,4),
  idMoneda INTEGER REFERENCES Monedas(idMoneda),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_PagosAlquilerEnc_Pagado ON PagosAlquilerEnc(idAlquiler, pagado);
CREATE INDEX IX_PagosAlquilerEnc_ProxVto ON PagosAlquilerEnc(idAlquiler, fechaProxVto);

CREATE TABLE ConceptosProgramadosInquilinos (
  idConcepto IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  mes INTEGER,
  anio INTEGER,
  monto NUMERIC(19,4),
  idPagoAplicado INTEGER REFERENCES PagosAlquilerEnc(idPago),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_ConceptosProgramadosInquilinos_Mes ON ConceptosProgramadosInquilinos(idAlquiler, anio, mes);

-- Each agency reaches only its own rows on the shared server.
AISLAR PagosAlquilerEnc;
AISLAR ConceptosProgramadosInquilinos;
