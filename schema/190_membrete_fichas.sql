-- Letterhead of the second layout of property sheets and appraisals: a logo
-- picture, two name lines and the appraiser line, kept with the other
-- company settings. The agent telephone printed as "USTED FUE ATENDIDO POR"
-- belongs to each user; empty means the company's telephones.
ALTER TABLE Parametros ADD COLUMN membreteRutaLogo VARCHAR(255) DEFAULT '';
ALTER TABLE Parametros ADD COLUMN membreteNombre VARCHAR(100) DEFAULT '';
ALTER TABLE Parametros ADD COLUMN membreteSubtitulo VARCHAR(100) DEFAULT '';
ALTER TABLE Parametros ADD COLUMN membreteTasador VARCHAR(200) DEFAULT '';
ALTER TABLE Usuarios ADD COLUMN telefonoAgente VARCHAR(100);
