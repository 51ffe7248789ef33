-- Sets the server's UDP port and the switches' shared secret. Parameters:
--   sqlite3 RadiusDB.sqlite \
--     -cmd ".parameter set :port \"'1812'\"" \
--     -cmd ".parameter set :secret \"'the-shared-secret'\"" < set-radius-config.sql
-- (values as SQL text literals; see add-user.sql)
INSERT OR REPLACE INTO RadiusConfig (ProfileName, PortNumber, NASSecurity)
VALUES ('OXRadius', :port, :secret);
