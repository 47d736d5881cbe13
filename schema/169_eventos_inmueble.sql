-- The property an agenda event is about, so a property with events is not
-- deleted from under them.
ALTER TABLE Eventos ADD COLUMN idInmueble INTEGER;
CREATE INDEX IX_Eventos_Inmueble ON Eventos(idInmueble);
