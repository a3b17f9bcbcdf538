// Drawing layer.
