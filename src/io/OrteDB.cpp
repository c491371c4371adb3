// placeholder, implemented with the legacy file readers
