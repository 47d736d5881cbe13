-- Owner payments and owner settlements: the key and the owner; the owner
-- payments add the rest later.
CREATE TABLE PagosAlquilerPropEnc (
  idPago IDENTIDAD,
  fecha DATE,
  idAlquiler INTEGER REFERENCES Alquileres(idAlquiler),
  idPropietario INTEGER REFERENCES Personas(idPersona),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_PagosAlquilerPropEnc_Propietario ON PagosAlquilerPropEnc(idPropietario);

CREATE TABLE LiquidacionesPropietarios (
  idLiquidacion IDENTIDAD,
  fecha DATE,
  idPropietario INTEGER REFERENCES Personas(idPersona),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_LiquidacionesPropietarios_Propietario ON LiquidacionesPropietarios(idPropietario);

-- Each agency reaches only its own rows on the shared server.
AISLAR PagosAlquilerPropEnc;
AISLAR LiquidacionesPropietarios;
