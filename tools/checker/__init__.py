"""The resource checker and its picture rules."""
